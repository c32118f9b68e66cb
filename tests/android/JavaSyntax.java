// Parses Java sources without compiling them: syntax errors are reported, unknown types are not.
// For the Android-only sources, which no android.jar on this machine could type-check.
// Run as a single-file program: java JavaSyntax.java FILE...
import com.sun.source.util.JavacTask;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.ToolProvider;

public final class JavaSyntax {
  public static void main(String[] args) throws Exception {
    JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
    DiagnosticCollector<JavaFileObject> found = new DiagnosticCollector<>();
    try (StandardJavaFileManager files = compiler.getStandardFileManager(found, Locale.ROOT, null)) {
      List<String> options = new ArrayList<>(Arrays.asList("--release", "11", "-encoding", "UTF-8"));
      JavacTask task = (JavacTask) compiler.getTask(null, files, found, options, null,
                                                    files.getJavaFileObjectsFromStrings(Arrays.asList(args)));
      task.parse();
    }
    int errors = 0;
    for (Diagnostic<? extends JavaFileObject> d : found.getDiagnostics()) {
      System.err.println(d);
      if (d.getKind() == Diagnostic.Kind.ERROR) ++errors;
    }
    System.out.println(args.length + " files parsed, " + errors + " syntax errors");
    System.exit(errors == 0 && args.length > 0 ? 0 : 1);
  }
}
