#!/usr/bin/env python3
# Measures close currents on recordings generated here: pairs a few milliseconds apart, a small current on a slow
# return long before a large one, and currents that start on a larger one's top, each at several sampling rates, and
# prints one line per row with what it holds against the currents put there. The same current should read the same
# Height at every rate, and no row's peak should lie at or after the onset of the next current.
#
# Tool: numpy 1.24.2 (Debian's python3-numpy), numpy.random.RandomState(seed) for the noise (white, Gaussian, drawn at
# each rate's own samples) and for the random pairs. The host analyses each recording as
# `scripts/run FILE --type 2 --set "1010=..."` does (bench/trap_shapes.py's Host).
# Rerun (after a build):  PYENV_VERSION=system python3 bench/pair_shapes.py [--only TEXT] [--keep DIR]
#   --seed N --seeds M draws the random pairs of seeds N to N + M - 1; --host EXE analyses with another build's host.
#
# Shapes (currents in pA, times in ms; bi-exponentials scaled to their top):
# - pairs, 5 kHz: two -30 pA currents (rise 0.5, decay 4) 4 and 5 ms apart, noise-free, every 50 ms, absolute text
#   `1 0 -1 0.5 5e-12 3 50 0 0 0`, at 5, 10, 16 and 40 kHz.
# - long row: an inward -120 pA current (rise 1, decay 300), 200 ms later a +15 pA one (rise 0.5, decay 5) on its
#   return, and 1 s after that a +118 pA one, noise 1.5 pA, upward relative text `1 0 1 0.5 5 10 50 1 0 0`.
# - random pairs: ten pairs of currents of one sign a recording, 300 ms apart, the second 0.5-12 ms after the first or
#   (every fourth) at its top (rises 0.1-2, decays 2-20, 15 to 80 pA), at 5, 10, 12.5, 16, 22.05, 40, 44.1 and 100 kHz:
#   noise-free with the absolute text `1 0 D 0.5 5e-12 3 50 0 0 0`, and with white noise of 1 pA and the relative
#   text `1 0 D 0.5 5 3 50 1 0 0`. A current's Heights at the rates may differ by 10 % of its amplitude (8 noise SDs).
import argparse
import math
import os
import subprocess
import sys

import numpy as np

from trap_shapes import Host
from benchrun import ROOT


def biexp(t, onset, height, rise, decay):
    s = np.clip(t - onset, 0.0, None)
    tp = rise * decay / (decay - rise) * math.log(decay / rise)
    norm = math.exp(-tp / decay) - math.exp(-tp / rise)
    return np.where(t > onset, height * (np.exp(-s / decay) - np.exp(-s / rise)) / norm, 0.0)


def write(path, rate, values):
    with open(path, "w") as f:
        f.write("Time [s],I [pA]\n")
        for i, v in enumerate(values):
            f.write(f"{i / rate:.7f},{v:.4f}\n")


def recording(currents, rate, length_ms, noise, seed):
    """Samples (pA) of currents (onset ms, height pA, rise ms, decay ms) at rate Hz, with white noise of SD noise."""
    t = np.arange(int(round(length_ms * rate / 1000.0))) * 1000.0 / rate
    x = np.zeros_like(t)
    for c in currents:
        x += biexp(t, *c)
    if noise:
        x += np.random.RandomState(seed).normal(0.0, noise, len(t))
    return x


def table(host, path, settings):
    """The table's rows as host.table gives them, for settings whose values hold spaces."""
    args = ["wine", host.exe, "analyze", "--recording", path, "--table", "--type", "2"]
    for s in settings:
        args += ["--set", s]
    out = subprocess.run(args, env=host.env, capture_output=True, text=True).stdout.replace("\r", "")
    lines = [line.split("\t") for line in out.split("\n\n")[0].split("\n") if line.strip()]
    return [dict(zip(lines[0], line)) for line in lines[1:]] if lines else []


def cell(row, prefix):
    """A row's cell as a number (TimeDate's unit dropped), None where blank."""
    for key, value in row.items():
        if key.startswith(prefix + " (") or key == prefix:
            value = value.strip().split(" ")[0]
            return float(value) if value else None
    return None


def truth(currents, rate, length_ms):
    """Each current's extreme, as the yardstick reads it from the noise-free samples (from its onset to the next
    current's), and the signal at the sample before its onset."""
    t = np.arange(int(round(length_ms * rate / 1000.0))) * 1000.0 / rate
    x = sum(biexp(t, *c) for c in currents)
    out = []
    for k, c in enumerate(currents):
        end = currents[k + 1][0] if k + 1 < len(currents) else length_ms
        i0 = int(np.searchsorted(t, c[0], side="right")) - 1
        w = x[i0 + 1:int(np.searchsorted(t, end, side="left"))]
        out.append((w.min() if c[1] < 0 else w.max(), x[max(i0, 0)]))
    return out


def judge(rows, currents, rate, length_ms, interval):
    """(row, current its peak lies in or None, current its start lies in or None, truth, fault text) for each row: a
    row whose peak lies at or after the next row's start reached into the next event; one whose peak lies in a later
    current than its start, less than an interval after it, is one event with it, read from where the first rose."""
    onsets = [c[0] for c in currents]
    levels = truth(currents, rate, length_ms)
    slack = 0.1 + 1.5 * 1000.0 / rate  # TimeDate's 0.1 ms, and where a sample before the onset starts the rise
    out = []
    for r in rows:
        start_ms = (cell(r, "TimeDate") or 0.0) * 1000.0
        peak_ms = start_ms + (cell(r, "TimeToPeak") or 0.0)
        k = max((i for i, o in enumerate(onsets) if o - slack <= peak_ms), default=None)
        j = max((i for i, o in enumerate(onsets) if o - slack <= start_ms), default=None)
        following = [cell(q, "TimeDate") * 1000.0 for q in rows if cell(q, "TimeDate") * 1000.0 > start_ms]
        fault = "reaches the next event" if following and peak_ms >= min(following) else ""
        if k is None:
            out.append((r, k, j, float("nan"), fault))
            continue
        merged = j is not None and j < k and onsets[k] - onsets[j] < interval
        out.append((r, k, j, levels[k][0] - levels[j if merged else k][1], fault))
    return out


def run_case(host, folder, name, currents, rates, length_ms, noise, text, seed, lines):
    """Analyses the currents at each rate; gives for each current the (rate, Height, truth) of the rows whose peak lies
    in it, and the rates at which a row starts or peaks in it."""
    interval = float(text.split()[5])
    found, covered = {}, {}
    for rate in rates:
        path = os.path.join(folder, f"{name.replace(' ', '_')}-{rate}.csv")
        write(path, rate, recording(currents, rate, length_ms, noise, seed))
        rows = table(host, path, ["1010=" + text, "58=t"])
        for r, k, j, h, fault in judge(rows, currents, rate, length_ms, interval):
            found.setdefault(k, []).append((rate, cell(r, "Height"), h))
            for c in {j, k}:
                covered.setdefault(c, set()).add(rate)
            lines.append(f"{name}\t{rate / 1000:g} kHz\tstart {cell(r, 'TimeDate') * 1000:.2f} ms\tpeak in current {k}"
                         f"\tHeight {cell(r, 'Height'):.2f} for {h:.2f}\tBaseline {cell(r, 'Baseline'):.2f}\t{fault}")
    return found, covered


def random_pairs(seed, count):
    """count pairs of currents of one sign, 300 ms apart: the second 0.5-12 ms after the first or at its peak."""
    rs = np.random.RandomState(seed)
    sign = -1.0 if rs.rand() < 0.5 else 1.0
    currents = []
    for k in range(count):
        onset = 50.0 + 300.0 * k + rs.uniform(0.0, 1.0)
        rise, decay = rs.uniform(0.1, 2.0), rs.uniform(2.0, 20.0)
        first = (onset, sign * rs.uniform(15, 80), rise, decay)
        top = rise * decay / (decay - rise) * math.log(decay / rise)
        gap = top if k % 4 == 3 else rs.uniform(0.5, 12.0)
        second = (onset + gap, sign * rs.uniform(15, 80), rs.uniform(0.1, 2.0), rs.uniform(2.0, 20.0))
        currents += [first, second]
    return sign, currents


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--only", default="")
    p.add_argument("--keep", default="")
    p.add_argument("--host", default=os.path.join(ROOT, "build", "bin", "ondara-host.exe"))
    p.add_argument("--pairs", type=int, default=10)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--seeds", type=int, default=3)
    a = p.parse_args()
    folder = a.keep or os.path.join("/tmp", f"pair_shapes-{os.getpid()}")
    os.makedirs(folder, exist_ok=True)
    host = Host(a.host)
    lines = []
    cases = []
    for gap in (4.0, 5.0):
        pairs = []
        for k in range(6):
            pairs += [(10.0 + 50.0 * k, -30.0, 0.5, 4.0), (10.0 + 50.0 * k + gap, -30.0, 0.5, 4.0)]
        cases.append((f"pairs {gap:g} ms", pairs, (5000, 10000, 16000, 40000), 320.0, 0.0,
                      "1 0 -1 0.5 5e-12 3 50 0 0 0"))
    long_row = [(100.0, -120.0, 1.0, 300.0), (1380.0, 15.0, 0.5, 5.0), (2380.0, 118.0, 0.5, 5.0)]
    cases.append(("long row", long_row, (10000, 16000, 40000), 2600.0, 1.5, "1 0 1 0.5 5 10 50 1 0 0"))
    for seed in range(a.seed, a.seed + a.seeds):
        sign, currents = random_pairs(seed, a.pairs)
        rates = (5000, 10000, 12500, 16000, 22050, 40000, 44100, 100000)
        cases.append((f"random {seed} absolute", currents, rates, 300.0 * a.pairs + 50.0, 0.0,
                      f"1 0 {sign:g} 0.5 5e-12 3 50 0 0 0"))
        cases.append((f"random {seed} relative", currents, rates, 300.0 * a.pairs + 50.0, 1.0,
                      f"1 0 {sign:g} 0.5 5 3 50 1 0 0"))
    for i, case in enumerate(cases):
        if a.only in case[0]:
            found, covered = run_case(host, folder, *case[:6], seed=i, lines=lines)
            direction = float(case[5].split()[2])
            for k in range(len(case[1])):
                if case[1][k][1] * direction < 0:
                    continue  # a current of the other sign is no event of this analysis
                missed = sorted(set(case[2]) - covered.get(k, set()))
                if missed:
                    lines.append(f"{case[0]}\tcurrent {k} {case[1][k]}\tin no row at " +
                                 " ".join(f"{r / 1000:g}" for r in missed) + " kHz")
            for k, reads in sorted((k, v) for k, v in found.items() if k is not None):
                errors = [h - t for _, h, t in reads]
                spread = max(errors) - min(errors)
                if spread > max(0.1 * abs(case[1][k][1]), 8.0 * case[4]) or len(reads) != len(case[2]):
                    lines.append(f"{case[0]}\tcurrent {k} {case[1][k]}\treads differently across rates: " +
                                 " ".join(f"{r / 1000:g}:{h:.2f}/{t:.2f}" for r, h, t in reads))
    host.close()
    print("\n".join(lines))


if __name__ == "__main__":
    sys.exit(main())
