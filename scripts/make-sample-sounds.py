#!/usr/bin/env python3
"""Writes the sample operation sounds of samples/sounds/, all made here from numbers:

  click.wav   key click, 30 ms
  route.wav   route-setting sound, two rising beeps, 300 ms
  step.mid    step sound, a three-note glockenspiel chime, 600 ms (General MIDI)
  chime.mp3   pre-announcement chime, a bell-like "ding-dong", 800 ms

The MP3 is encoded by GStreamer's lamemp3enc through gst-launch-1.0 (package
gstreamer1.0-tools). The output is the same on every run, so the committed files can be
checked against it. Usage: make-sample-sounds.py [output folder]
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", round(max(-1.0, min(1.0, s)) * 32000))
                                 for s in samples))


def envelope(t, length, attack=0.004, release=0.01):
    """A soft start and end, so no tone begins or stops with a crack."""
    return min(1.0, t / attack, max(0.0, (length - t) / release))


def click():
    length = 0.030
    n = int(RATE * length)
    return [0.8 * math.exp(-i / RATE / 0.004) * math.sin(2 * math.pi * 2800 * i / RATE)
            * envelope(i / RATE, length, attack=0.0005) for i in range(n)]


def route():
    out = []
    for freq, length in ((988.0, 0.120), (1319.0, 0.180)):
        n = int(RATE * length)
        out += [0.5 * math.sin(2 * math.pi * freq * i / RATE) * envelope(i / RATE, length)
                for i in range(n)]
    return out


def chime():
    """Two struck notes, E5 then C5, each with a few partials decaying at their own rates."""
    length = 0.800
    n = int(RATE * length)
    out = [0.0] * n
    for start, freq in ((0.0, 659.25), (0.32, 523.25)):
        for ratio, weight, decay in ((1.0, 0.45, 0.35), (2.0, 0.15, 0.18), (3.0, 0.06, 0.10)):
            for i in range(int(RATE * start), n):
                t = i / RATE - start
                out[i] += weight * math.exp(-t / decay) * math.sin(2 * math.pi * freq * ratio * t)
    return [s * envelope(i / RATE, length, attack=0.002, release=0.05) for i, s in enumerate(out)]


def var_len(value):
    """A MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def step_midi():
    """Format 0, 480 ticks a quarter note at 120 bpm: one tick is 1/960 s."""
    ticks_per_second = 960
    events = [
        (0, bytes([0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20])),  # tempo: 500000 us a quarter
        (0, bytes([0xC0, 9])),  # program: glockenspiel
        (0, bytes([0xB0, 7, 127])),  # channel volume: full
    ]
    notes = ((0.000, 84), (0.150, 79), (0.300, 76))  # C6, G5, E5
    end = 0.600
    timeline = []
    for start, key in notes:
        timeline.append((start, bytes([0x90, key, 120])))
        timeline.append((min(start + 0.280, end), bytes([0x80, key, 0])))
    timeline.sort(key=lambda item: item[0])
    now = 0
    for at, message in timeline:
        tick = round(at * ticks_per_second)
        events.append((tick - now, message))
        now = tick
    events.append((round(end * ticks_per_second) - now, bytes([0xFF, 0x2F, 0x00])))
    track = b"".join(var_len(delta) + message for delta, message in events)
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "samples", "sounds")
    os.makedirs(folder, exist_ok=True)
    write_wav(os.path.join(folder, "click.wav"), click())
    write_wav(os.path.join(folder, "route.wav"), route())
    with open(os.path.join(folder, "step.mid"), "wb") as out:
        out.write(step_midi())
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "chime.wav")
        write_wav(source, chime())
        subprocess.run(["gst-launch-1.0", "-q", "filesrc", "location=" + source, "!", "wavparse",
                        "!", "audioconvert", "!", "lamemp3enc", "target=bitrate", "bitrate=48",
                        "cbr=true", "!", "filesink",
                        "location=" + os.path.join(folder, "chime.mp3")], check=True)


if __name__ == "__main__":
    main()
