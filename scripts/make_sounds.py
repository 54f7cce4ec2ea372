#!/usr/bin/env python3
"""Synthesises Roomy's sounds into content/sounds/ as 16-bit mono WAV files.

Everything is made from sine partials and filtered noise with smooth
envelopes, so no sound starts or ends with a click. Each sound is normalised
to a peak of -3 dBFS. The random generators have fixed seeds: running the
script again writes the same bytes.

    python3 scripts/make_sounds.py [--out DIR] [--only NAME ...]
"""

import argparse
import math
import random
import struct
import wave
from pathlib import Path

SFX_RATE = 44100
MUSIC_RATE = 22050  # the music is soft and long; half the rate keeps the files small
PEAK = 10 ** (-3 / 20)
SEED = 1207
TAU = 2 * math.pi


def note_hz(name):
    """'A4' -> 440.0, 'C#5', 'Bb3'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


class Track:
    """A float buffer that notes are added into. A looping track wraps the
    tails of its last notes round to the start, so its loop point is as
    smooth as any other moment of it."""

    def __init__(self, seconds, rate, loop=False):
        self.rate = rate
        self.loop = loop
        self.samples = [0.0] * int(round(seconds * rate))

    def add(self, index, value):
        n = len(self.samples)
        if 0 <= index < n:
            self.samples[index] += value
        elif self.loop:
            self.samples[index % n] += value

    def tone(self, start, length, freq, amp, partials=((1, 1.0),), attack=0.005,
             release=0.05, decay=None, bend=0.0, vibrato=(0.0, 0.0)):
        """A note of `length` seconds plus its release. `partials` are
        (multiple, level) pairs; `decay` is an exponential time constant;
        `bend` glides the pitch by that many semitones over the note;
        `vibrato` is (rate in Hz, depth as a fraction of the pitch)."""
        rate = self.rate
        first = int(round(start * rate))
        count = int((length + release) * rate)
        nyquist = rate / 2
        vib_rate, vib_depth = vibrato
        phase = 0.0
        for i in range(count):
            t = i / rate
            env = envelope(t, length, attack, release, decay)
            f = freq * 2 ** (bend * min(t, length) / length / 12) if bend else freq
            if vib_depth:
                f *= 1 + vib_depth * math.sin(TAU * vib_rate * t)
            value = 0.0
            for multiple, level in partials:
                if f * multiple < nyquist:
                    value += level * math.sin(multiple * phase)
            self.add(first + i, amp * env * value)
            phase += TAU * f / rate

    def noise(self, start, length, amp, rng, lowpass=None, highpass=None, attack=0.002,
              release=0.02, decay=None, shape=None):
        """Filtered white noise; `shape(t)` scales it further when given."""
        rate = self.rate
        first = int(round(start * rate))
        count = int((length + release) * rate)
        low_a = one_pole(lowpass, rate) if lowpass else 1.0
        high_a = one_pole(highpass, rate) if highpass else 0.0
        low = 0.0
        high_state = 0.0
        for i in range(count):
            t = i / rate
            x = rng.uniform(-1.0, 1.0)
            low += low_a * (x - low)
            high_state += high_a * (low - high_state)
            y = low - high_state if highpass else low
            env = envelope(t, length, attack, release, decay)
            if shape:
                env *= shape(t)
            self.add(first + i, amp * env * y)

    def sweep_noise(self, start, length, amp, rng, f_from, f_to, q=0.35, release=0.03):
        """Noise through a band-pass whose centre glides from f_from to f_to:
        a whoosh."""
        rate = self.rate
        first = int(round(start * rate))
        count = int((length + release) * rate)
        low = band = 0.0
        for i in range(count):
            t = i / rate
            centre = f_from * (f_to / f_from) ** min(t / length, 1.0)
            f = 2 * math.sin(math.pi * centre / rate)
            x = rng.uniform(-1.0, 1.0)
            low += f * band
            high = x - low - q * band
            band += f * high
            env = math.sin(math.pi * min(t / (length + release), 1.0)) ** 2
            self.add(first + i, amp * env * band)


def one_pole(cutoff, rate):
    return 1.0 - math.exp(-TAU * cutoff / rate)


def envelope(t, length, attack, release, decay):
    """Raised-cosine attack, optional exponential decay, raised-cosine release
    from the end of the note: starts and ends at exactly zero."""
    a = 0.5 - 0.5 * math.cos(math.pi * t / attack) if t < attack else 1.0
    d = math.exp(-t / decay) if decay else 1.0
    if t < length:
        r = 1.0
    elif t < length + release:
        r = 0.5 + 0.5 * math.cos(math.pi * (t - length) / release)
    else:
        r = 0.0
    return a * d * r


def finish(track, fade):
    """Fade both ends to zero, so the file starts and ends on a zero crossing,
    then normalise to the target peak."""
    samples = list(track.samples)
    n = len(samples)
    fade_n = max(1, min(int(fade * track.rate), n // 2))
    for i in range(fade_n):
        g = 0.5 - 0.5 * math.cos(math.pi * i / fade_n)
        samples[i] *= g
        samples[n - 1 - i] *= g
    peak = max(abs(s) for s in samples)
    gain = PEAK / peak if peak > 0 else 0.0
    return [s * gain for s in samples]


def write_wav(path, samples, rate):
    frames = struct.pack("<%dh" % len(samples),
                         *(max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


# Timbres as (multiple, level) partials.
PURE = ((1, 1.0),)
WARM = ((1, 1.0), (2, 0.25), (3, 0.06))
BRIGHT = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08))
BRASS = tuple((n, 1.0 / n ** 1.1) for n in range(1, 9))
REED = ((1, 1.0), (3, 0.22), (5, 0.08), (7, 0.03))
BELL = ((1, 1.0), (2.0, 0.5), (2.76, 0.35), (5.4, 0.12), (8.93, 0.05))


# --- Sound effects ----------------------------------------------------------

def click(rng):
    t = Track(0.06, SFX_RATE)
    t.tone(0.0, 0.03, 1300, 0.8, PURE, attack=0.001, release=0.02, decay=0.008)
    t.tone(0.0, 0.02, 2600, 0.2, PURE, attack=0.001, release=0.015, decay=0.004)
    t.noise(0.0, 0.015, 0.25, rng, lowpass=4000, attack=0.0008, release=0.01, decay=0.004)
    return t, 0.002


def tick(rng):
    t = Track(0.04, SFX_RATE)
    t.tone(0.0, 0.02, 3200, 0.7, PURE, attack=0.0005, release=0.012, decay=0.004)
    t.tone(0.0, 0.015, 5100, 0.25, PURE, attack=0.0005, release=0.01, decay=0.0025)
    t.noise(0.0, 0.008, 0.4, rng, highpass=2500, attack=0.0004, release=0.006, decay=0.002)
    return t, 0.002


def coin(rng):
    t = Track(0.3, SFX_RATE)
    t.tone(0.0, 0.07, note_hz("B5"), 0.6, BRIGHT, attack=0.002, release=0.015, decay=0.1)
    t.tone(0.07, 0.16, note_hz("E6"), 0.7, BRIGHT, attack=0.002, release=0.06, decay=0.09)
    return t, 0.003


def pickup(rng):
    t = Track(0.25, SFX_RATE)
    t.sweep_noise(0.0, 0.2, 0.6, rng, 500, 3500, release=0.04)
    t.tone(0.03, 0.08, 280, 0.7, WARM, attack=0.006, release=0.07, decay=0.05, bend=19)
    return t, 0.003


def buy(rng):
    t = Track(0.4, SFX_RATE)
    # The drawer's rattle, then the bell.
    t.noise(0.0, 0.03, 0.35, rng, lowpass=7000, highpass=1500, attack=0.001, release=0.02, decay=0.012)
    t.tone(0.02, 0.3, note_hz("A6"), 0.6, BELL, attack=0.001, release=0.07, decay=0.12)
    t.tone(0.02, 0.3, note_hz("A5"), 0.25, PURE, attack=0.002, release=0.07, decay=0.15)
    return t, 0.003


def lock(rng):
    t = Track(0.2, SFX_RATE)
    t.tone(0.0, 0.14, 150, 0.9, WARM, attack=0.003, release=0.05, decay=0.05, bend=-14)
    t.noise(0.0, 0.04, 0.35, rng, lowpass=500, attack=0.002, release=0.03, decay=0.02)
    return t, 0.004


def achievement(rng):
    t = Track(1.0, SFX_RATE)
    notes = ["C5", "E5", "G5", "C6"]
    for i, name in enumerate(notes):
        last = i == len(notes) - 1
        t.tone(0.11 * i, 0.55 if last else 0.2, note_hz(name), 0.55, BRIGHT,
               attack=0.004, release=0.2 if last else 0.08, decay=0.35 if last else 0.18)
    # A high sparkle over the last note.
    t.tone(0.44, 0.3, note_hz("E6"), 0.2, PURE, attack=0.01, release=0.15, decay=0.2, vibrato=(7, 0.004))
    t.tone(0.5, 0.3, note_hz("G6"), 0.15, PURE, attack=0.01, release=0.15, decay=0.2, vibrato=(6, 0.004))
    return t, 0.01


def win(rng):
    t = Track(1.5, SFX_RATE)
    for i, name in enumerate(["G4", "C5", "E5", "G5"]):
        t.tone(0.13 * i, 0.09, note_hz(name), 0.5, BRASS, attack=0.012, release=0.04)
    for name in ["C5", "E5", "G5", "C6"]:
        t.tone(0.55, 0.6, note_hz(name), 0.3, BRASS, attack=0.02, release=0.33, decay=1.2,
               vibrato=(5.5, 0.003))
    return t, 0.01


def lose(rng):
    t = Track(1.2, SFX_RATE)
    steps = [("G4", 0.0, 0.22), ("F#4", 0.27, 0.22), ("F4", 0.54, 0.22)]
    for name, start, length in steps:
        t.tone(start, length, note_hz(name), 0.6, REED, attack=0.02, release=0.05, decay=0.3)
    t.tone(0.81, 0.2, note_hz("E4"), 0.6, REED, attack=0.02, release=0.18, decay=0.4, bend=-3,
           vibrato=(6, 0.01))
    return t, 0.01


# --- Music ------------------------------------------------------------------

CHORDS = {
    "C": ["C3", "E4", "G4", "C5"], "Am": ["A2", "E4", "A4", "C5"], "F": ["F2", "F4", "A4", "C5"],
    "G": ["G2", "D4", "G4", "B4"], "Dm": ["D3", "D4", "F4", "A4"], "Em": ["E3", "E4", "G4", "B4"],
    "D": ["D3", "D4", "F#4", "A4"], "Bm": ["B2", "D4", "F#4", "B4"], "Am7": ["A2", "E4", "G4", "C5"],
}


def melody(track, rng, bar_len, scale, chords, amp):
    """A soft line that lands on a chord tone at each bar's start and wanders
    the pentatonic scale between, resting now and then."""
    beat = bar_len / 4
    for bar, chord in enumerate(chords):
        start = bar * bar_len
        chord_tones = [n for n in CHORDS[chord][1:] if n[:-1] in {s[:-1] for s in scale}]
        position = 0.0
        step = rng.randrange(len(scale))
        while position < 4.0:
            length = rng.choice([0.5, 1.0, 1.0, 1.5, 2.0])
            length = min(length, 4.0 - position)
            if position == 0.0 and chord_tones:
                name = rng.choice(chord_tones)
                name = name[:-1] + "5"
            elif rng.random() < 0.2:
                position += length
                continue
            else:
                step = max(0, min(len(scale) - 1, step + rng.choice([-2, -1, -1, 1, 1, 2])))
                name = scale[step]
            track.tone(start + position * beat, length * beat * 0.9, note_hz(name), amp, WARM,
                       attack=0.04, release=0.35, decay=1.4)
            position += length


def chords_and_bass(track, chords, bar_len, pad_amp, bass_amp):
    for bar, chord in enumerate(chords):
        start = bar * bar_len
        bass, *pad = CHORDS[chord]
        track.tone(start, bar_len * 0.85, note_hz(bass), bass_amp, WARM, attack=0.08,
                   release=0.6, decay=2.5)
        for name in pad:
            track.tone(start, bar_len * 0.9, note_hz(name), pad_amp, WARM, attack=0.35,
                       release=0.7, vibrato=(4.5, 0.0015))


def arpeggio(track, chords, bar_len, amp):
    """Broken chords in eighths, like a music box far away."""
    eighth = bar_len / 8
    order = [0, 1, 2, 1, 0, 1, 2, 1]
    for bar, chord in enumerate(chords):
        pad = CHORDS[chord][1:]
        for i, k in enumerate(order):
            name = pad[k]
            octave_up = name[:-1] + str(int(name[-1]) + 1)
            track.tone(bar * bar_len + i * eighth, eighth * 0.6, note_hz(octave_up), amp, PURE,
                       attack=0.006, release=0.25, decay=0.25)


def music_menu(rng):
    chords = ["C", "Am", "F", "G", "C", "Am", "Dm", "G"]
    bar_len = 2.0
    t = Track(bar_len * len(chords), MUSIC_RATE, loop=True)
    chords_and_bass(t, chords, bar_len, 0.12, 0.3)
    melody(t, rng, bar_len, ["C5", "D5", "E5", "G5", "A5", "C6"], chords, 0.28)
    return t, 0.015


def music_room(rng):
    chords = ["G", "Em", "Am7", "D", "G", "Bm", "Am7", "D"]
    bar_len = 2.4
    t = Track(bar_len * len(chords), MUSIC_RATE, loop=True)
    chords_and_bass(t, chords, bar_len, 0.1, 0.28)
    arpeggio(t, chords, bar_len, 0.07)
    melody(t, rng, bar_len, ["G4", "A4", "B4", "D5", "E5", "G5"], chords, 0.24)
    return t, 0.015


SOUNDS = {
    "click": click, "tick": tick, "coin": coin, "pickup": pickup, "buy": buy, "lock": lock,
    "achievement": achievement, "win": win, "lose": lose,
    "music_menu": music_menu, "music_room": music_room,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path,
                        default=Path(__file__).resolve().parent.parent / "content" / "sounds")
    parser.add_argument("--only", nargs="*", choices=sorted(SOUNDS), help="make only these sounds")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        if args.only and name not in args.only:
            continue
        # A seed of its own per sound: changing one sound leaves the others' bytes alone.
        rng = random.Random(f"{SEED}-{name}")
        track, fade = make(rng)
        samples = finish(track, fade)
        path = args.out / f"{name}.wav"
        write_wav(path, samples, track.rate)
        print(f"{path.name}: {len(samples) / track.rate:.3f} s at {track.rate} Hz")


if __name__ == "__main__":
    main()
