// Only in a page built for measuring (BUZZPAW_WEB_BENCH=ON, as tests/web/run.sh builds it): opened
// with "?bench", the page may play levels from its scripts (tests/web/bench.mjs), on the
// development host as the desktop's benchmark is, so no ads come between levels. A player's page
// has none of this.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.buzzpawBench = /[?&]bench\b/.test(location.search);
if (Module.buzzpawBench) Module.arguments = ['--editor'];
