#!/usr/bin/env python3
"""Buzzpaw's sound synthesiser: writes the music loop and the effects the game plays.

Every sound is made here from sine partials, envelopes and seeded noise, so the set is small,
ours, and rebuilt byte for byte on every run. Output: 16-bit mono WAV at 22050 Hz.

    python3 tools/sounds/make_sounds.py            # into content/yinXiao/
    python3 tools/sounds/make_sounds.py --out DIR  # anywhere else (the tests compare the two)
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2.0 * math.pi
SEED = 20240611


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(buf, start_s, voice, gain=1.0, wrap=False):
    """Adds a voice into buf at start_s; with wrap the tail folds to the start (a seamless loop)."""
    n = len(buf)
    i0 = int(round(start_s * RATE))
    for k, v in enumerate(voice):
        i = i0 + k
        if wrap:
            i %= n
        elif i >= n:
            break
        buf[i] += v * gain


def envelope(hold, release, attack=0.003):
    """Linear attack, flat until note-off at `hold`, then a smooth (cosine) release."""
    total = int((hold + release) * RATE)
    a = max(1, int(attack * RATE))
    h = int(hold * RATE)
    r = max(1, total - h)
    env = []
    for i in range(total):
        g = min(1.0, i / a)
        if i >= h:
            g *= 0.5 + 0.5 * math.cos(math.pi * (i - h) / r)
        env.append(g)
    return env


def partial_tone(freq, partials, hold, release, attack=0.003):
    """A struck tone: each partial (ratio, amplitude, decay time) dies away on its own."""
    env = envelope(hold, release, attack)
    out = [0.0] * len(env)
    for ratio, amp, decay in partials:
        w = TAU * freq * ratio / RATE
        if w >= math.pi:  # above Nyquist: would fold back as a harsh alias
            continue
        k = math.exp(-1.0 / (decay * RATE))
        g = amp
        for i in range(len(out)):
            out[i] += g * math.sin(w * i)
            g *= k
    return [o * e for o, e in zip(out, env)]


def glide_tone(f_of_t, harmonics, seconds, amp_of_t):
    """A sustained tone with a moving pitch; harmonics are (number, weight)."""
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = f_of_t(t)
        a = amp_of_t(t)
        s = 0.0
        for n, weight in harmonics:
            if n * f < RATE / 2:
                s += weight * math.sin(n * phase)
        out.append(a * s)
        phase += TAU * f / RATE
    return out


def brass(f_of_t, seconds, env_of_t, brightness_of_t, harmonics=10):
    """Brass: the louder and brighter the note, the more its upper harmonics come through."""
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = f_of_t(t)
        e = env_of_t(t)
        b = brightness_of_t(t) * e
        s = 0.0
        w = 1.0
        for n in range(1, harmonics + 1):
            if n * f >= RATE / 2:
                break
            s += w * math.sin(n * phase) / n ** 1.2
            w *= b
        out.append(e * s)
        phase += TAU * f / RATE
    return out


def adsr(attack, hold, release):
    """Amplitude over time for glide_tone / brass: swell in, hold until `hold`, then fall away."""
    def amp(t):
        if t < attack:
            return t / attack
        if t < hold:
            return 1.0
        if t < hold + release:
            return 0.5 + 0.5 * math.cos(math.pi * (t - hold) / release)
        return 0.0
    return amp


def noise_burst(rng, seconds, decay, highpass=0.75):
    """A soft shaker tick: noise with the lows taken out, dying fast."""
    out = []
    low = 0.0
    g = 1.0
    k = math.exp(-1.0 / (decay * RATE))
    attack = int(0.002 * RATE)
    for i in range(int(seconds * RATE)):
        x = rng.uniform(-1.0, 1.0)
        low += (1.0 - highpass) * (x - low)
        ramp = min(1.0, (i + 1) / attack)
        out.append((x - low) * g * ramp)
        g *= k
    fade = min(len(out), int(0.005 * RATE))
    for j in range(fade):
        out[-1 - j] *= j / fade
    return out


def fade_edges(buf, fade_in=0.002, fade_out=0.01):
    n_in = int(fade_in * RATE)
    n_out = int(fade_out * RATE)
    for i in range(min(n_in, len(buf))):
        buf[i] *= i / n_in
    for i in range(min(n_out, len(buf))):
        buf[-1 - i] *= i / n_out
    return buf


def write_wav(path, buf, peak):
    """Normalises to `peak` (of full scale) and writes 16-bit mono PCM."""
    top = max(abs(v) for v in buf) or 1.0
    scale = peak * 32767.0 / top
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * scale))))) for v in buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# --- instruments -------------------------------------------------------------------------------

def marimba(note, hold):
    return partial_tone(midi_hz(note), [(1.0, 1.0, 0.45), (4.0, 0.16, 0.05), (9.2, 0.03, 0.015)],
                        hold, 0.09, attack=0.002)


def glock(note, hold, decay=0.7):
    return partial_tone(midi_hz(note), [(1.0, 1.0, decay), (2.0, 0.12, decay / 3), (2.76, 0.10, 0.12)],
                        hold, 0.25, attack=0.002)


def pluck_bass(note, hold):
    return partial_tone(midi_hz(note), [(1.0, 1.0, 0.35), (2.0, 0.45, 0.2), (3.0, 0.15, 0.1)],
                        hold, 0.07, attack=0.004)


def pizzicato(note, hold):
    return partial_tone(midi_hz(note), [(1.0, 1.0, 0.11), (2.0, 0.25, 0.06), (3.0, 0.08, 0.04)],
                        hold, 0.05, attack=0.003)


def soft_kick():
    return glide_tone(lambda t: 45.0 + 75.0 * math.exp(-t / 0.03), [(1, 1.0)], 0.16,
                      lambda t: math.exp(-t / 0.06) * min(1.0, t / 0.002))


# --- the music loop ----------------------------------------------------------------------------

BPM = 105                      # 12600 samples a beat: the loop ends on a whole sample
BEAT = 60.0 / BPM
EIGHTH = BEAT / 2

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# One bar a line, eight eighths a bar: a note, "." a rest, "-" holds the note before.
MELODY = [
    "E5 . G5 . C6 - G5 E5",
    "A5 . E5 . C5 - E5 .",
    "F5 . A5 . D6 - A5 F5",
    "G5 - - . F5 E5 D5 .",
    "E5 G5 C6 . G5 . E5 G5",
    "A5 . C6 . E5 - - .",
    "F5 A5 C6 A5 F5 . E5 F5",
    "G5 . D5 . F5 . B4 D5",
]

# Bass root, then the chord the off-beat plucks play, one per bar.
CHORDS = [
    (48, [60, 64, 67]),
    (45, [57, 60, 64]),
    (50, [62, 65, 69]),
    (43, [55, 59, 62, 65]),
    (48, [60, 64, 67]),
    (45, [57, 60, 64]),
    (41, [53, 57, 60]),
    (43, [55, 59, 62, 65]),
]


def note_number(name):
    return 12 * (int(name[-1]) + 1) + NOTE_NAMES[name[0]]


def parse_melody(bars):
    """(start in eighths, length in eighths, note) for every note of the bars."""
    notes = []
    for b, bar in enumerate(bars):
        for slot, token in enumerate(bar.split()):
            at = b * 8 + slot
            if token == "-":
                start, length, note = notes[-1]
                notes[-1] = (start, length + 1, note)
            elif token != ".":
                notes.append((at, 1, note_number(token)))
    return notes


def music(rng):
    bars = len(CHORDS)
    buf = [0.0] * int(round(bars * 4 * BEAT * RATE))

    for start, length, note in parse_melody(MELODY):
        mix(buf, start * EIGHTH, marimba(note, length * EIGHTH * 0.8), 0.5, wrap=True)

    for b, (root, chord) in enumerate(CHORDS):
        bar = b * 4 * BEAT
        mix(buf, bar, pluck_bass(root, EIGHTH * 1.5), 0.42, wrap=True)
        mix(buf, bar + 2 * BEAT, pluck_bass(root + 7, EIGHTH * 1.5), 0.36, wrap=True)
        for beat in (1, 3):
            for tone in chord:
                mix(buf, bar + beat * BEAT, pizzicato(tone, EIGHTH * 0.5), 0.10, wrap=True)
        for beat in (0, 2):
            mix(buf, bar + beat * BEAT, soft_kick(), 0.30, wrap=True)
        for eighth in (1, 3, 5, 7):
            accent = 0.05 if eighth in (3, 7) else 0.035
            mix(buf, bar + eighth * EIGHTH, noise_burst(rng, 0.07, 0.018), accent, wrap=True)
        if b >= 4:  # the second half answers with a high bell on the top of each chord
            mix(buf, bar, glock(chord[-1] + 24, BEAT), 0.07, wrap=True)
            mix(buf, bar + 2 * BEAT, glock(chord[-2] + 24, BEAT), 0.05, wrap=True)
    return buf


# --- effects -----------------------------------------------------------------------------------

def click():
    body = glide_tone(lambda t: 700.0 + 400.0 * math.exp(-t / 0.008), [(1, 1.0), (2, 0.15)], 0.09,
                      lambda t: math.exp(-t / 0.016) * min(1.0, t / 0.001))
    knock = partial_tone(420.0, [(1.0, 0.35, 0.03)], 0.06, 0.03, attack=0.001)
    buf = silence(0.09)
    mix(buf, 0, body)
    mix(buf, 0, knock)
    return fade_edges(buf, 0.0005, 0.02)


def tip_show():
    buf = silence(1.1)
    for i, note in enumerate((84, 88, 91)):
        mix(buf, i * 0.08, glock(note, 0.2, decay=0.35), 0.8)
    mix(buf, 0.24, glock(96, 0.3, decay=0.5), 0.5)
    return fade_edges(buf)


def refused():
    buf = silence(0.45)
    soft_square = [(1, 1.0), (3, 0.22), (5, 0.08)]
    mix(buf, 0.0, glide_tone(lambda t: 311.0 - 60.0 * t, soft_square, 0.13, adsr(0.006, 0.09, 0.04)))
    mix(buf, 0.16, glide_tone(lambda t: 233.0 - 70.0 * t, soft_square, 0.26, adsr(0.006, 0.16, 0.1)))
    return fade_edges(buf)


def bees(rng):
    seconds = 2.6
    buf = silence(seconds)
    harmonics = [(n, 0.82 ** n / n) for n in range(1, 8)]
    for i, base in enumerate((205.0, 228.0, 247.0)):
        drift, flutter, wobble = rng.uniform(0, TAU), rng.uniform(0, TAU), rng.uniform(0.5, 0.8)

        def pitch(t, base=base, drift=drift, flutter=flutter, wobble=wobble):
            return base * (1.0 + 0.05 * math.sin(TAU * wobble * t + drift)
                           + 0.012 * math.sin(TAU * 6.5 * t + flutter))

        def loudness(t, i=i, drift=drift):
            fade_in = min(1.0, max(0.0, (t - 0.12 * i) / 0.35))
            fade_out = min(1.0, max(0.0, (seconds - t) / 0.7))
            near = 0.75 + 0.25 * math.sin(TAU * 0.45 * t + drift)
            return fade_in * fade_out * near * (1.0 + 0.15 * math.sin(TAU * 11.0 * t))

        mix(buf, 0, glide_tone(pitch, harmonics, seconds, loudness))
    return fade_edges(buf)


def boing():
    seconds = 0.38
    return fade_edges(glide_tone(
        lambda t: 260.0 * (1.0 + 0.3 * math.exp(-t / 0.12) * math.sin(TAU * 14.0 * t)) * (1.0 - 0.3 * t),
        [(1, 1.0), (2, 0.25), (3, 0.06)], seconds,
        lambda t: math.exp(-t / 0.13) * min(1.0, t / 0.003)))


def fanfare():
    buf = silence(2.4)

    def trumpet(note, start, length, gain, vibrato=False):
        f0 = midi_hz(note)

        def pitch(t):
            depth = 0.006 * min(1.0, max(0.0, (t - 0.25) / 0.3)) if vibrato else 0.0
            return f0 * (1.0 + depth * math.sin(TAU * 5.5 * t))

        env = adsr(0.03, length, 0.09)
        swell = lambda t: 0.55 + 0.15 * math.exp(-t / 0.08)
        mix(buf, start, brass(pitch, length + 0.09, env, swell), gain)

    for note, start in ((67, 0.0), (72, 0.12), (76, 0.24)):
        trumpet(note, start, 0.1, 0.5)
    for note, gain in ((79, 0.5), (76, 0.3), (72, 0.25)):
        trumpet(note, 0.36, 0.28, gain)
    trumpet(76, 0.70, 0.12, 0.5)
    for note, gain in ((79, 0.5), (76, 0.3), (72, 0.25), (60, 0.22)):
        trumpet(note, 0.85, 1.25, gain, vibrato=True)
    for i, note in enumerate((84, 88, 91, 96)):
        mix(buf, 0.85 + i * 0.06, glock(note, 0.3, decay=0.5), 0.12)
    return fade_edges(buf)


def sad_trombone():
    buf = silence(3.4)
    zip_env = adsr(0.01, 0.2, 0.06)
    mix(buf, 0.0, glide_tone(lambda t: 240.0 + 700.0 * t * t,
                             [(n, 0.8 ** n / n) for n in range(1, 7)], 0.26,
                             lambda t: zip_env(t) * (1.0 + 0.2 * math.sin(TAU * 13.0 * t))), 0.5)

    def trombone(note, start, length, last=False):
        f0 = midi_hz(note)

        def pitch(t):
            if not last:
                return f0
            depth = 0.02 * min(1.0, t / 0.6)
            droop = 2.0 ** (-max(0.0, t - length + 0.45) / 0.45 / 12.0)
            return f0 * droop * (1.0 + depth * math.sin(TAU * 5.0 * t))

        def wah(t):  # the mute opens and closes over each note
            return 0.3 + 0.45 * math.sin(math.pi * min(1.0, t / max(length, 0.01)))

        mix(buf, start, brass(pitch, length + 0.12, adsr(0.04, length, 0.12), wah), 0.6)

    for i, note in enumerate((58, 57, 56)):
        trombone(note, 0.45 + i * 0.47, 0.38)
    trombone(55, 0.45 + 3 * 0.47, 1.4, last=True)
    return fade_edges(buf)


def sounds(rng):
    """(file name, samples, peak) for every clip the game plays."""
    return [
        ("搞笑游戏配乐-轻松有趣俏皮可爱", music(rng), 0.5),
        ("btn1", click(), 0.4),
        ("tipShow", tip_show(), 0.45),
        ("错误通用声", refused(), 0.32),
        ("蜜蜂(Bees)游戏内蜜蜂声", bees(rng), 0.45),
        ("错误", boing(), 0.45),
        ("小号-庆祝-综艺游戏胜利", fanfare(), 0.55),
        ("游戏失败-蜜蜂蜇失败", sad_trombone(), 0.42),
    ]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content", "yinXiao"),
                        help="folder to write the WAV files into")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    rng = random.Random(SEED)
    for name, buf, peak in sounds(rng):
        path = os.path.join(out, name + ".wav")
        write_wav(path, buf, peak)
        print(f"{name}.wav  {len(buf) / RATE:.2f} s")


if __name__ == "__main__":
    main()
