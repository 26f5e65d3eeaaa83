#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads a survey CSV file with Python's csv module and, when installed, pandas.read_csv,
writes its samples again with csv.writer, and prints the rate of each in MB/s:
"csv 12.3", "csvwrite 20.1" and "pandas 45.6" (or "pandas -")."""
import csv
import os
import sys
import time


def header_index(path):
    with open(path, newline="", encoding="latin-1") as f:
        for number, line in enumerate(f):
            if line.lower().startswith("time,scan,chan"):
                return number
    return 0


def read_with_csv(path, samples=None):
    # Parameters, then the header, then every sample converted to numbers as the reader does.
    samples = [] if samples is None else samples
    with open(path, newline="", encoding="latin-1") as f:
        rows = csv.reader(f)
        for row in rows:
            if len(row) == 11 and row[0].lower() == "time":
                break
        for row in rows:
            h, m, s = row[0].split(":")
            samples.append((int(h) * 3600 + int(m) * 60 + int(s), int(row[1]) & 0xFF, int(row[2]),
                            int(row[3]), [float(v) for v in row[4:11]]))
    return len(samples)


def write_with_csv(path):
    # The samples read back, written again with csv.writer, numbers formatted as the program
    # writes them.
    samples = []
    read_with_csv(path, samples)
    start = time.perf_counter()
    with open(path + ".py.csv", "w", newline="", encoding="latin-1") as f:
        out = csv.writer(f)
        for seconds, scan, channel, squint, values in samples:
            out.writerow(["%02d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60), scan,
                          channel, squint] + ["%.1f" % v for v in values])
    elapsed = time.perf_counter() - start
    size = os.path.getsize(path + ".py.csv")
    os.remove(path + ".py.csv")
    return size / 1e6 / elapsed


def read_with_pandas(path):
    import pandas
    frame = pandas.read_csv(path, skiprows=header_index(path), encoding="latin-1")
    return len(frame)


def rate(reader, path):
    size = os.path.getsize(path)
    start = time.perf_counter()
    reader(path)
    return size / 1e6 / (time.perf_counter() - start)


def main():
    path = sys.argv[1]
    print("csv %.1f" % rate(read_with_csv, path))
    print("csvwrite %.1f" % write_with_csv(path))
    try:
        import pandas  # noqa: F401
    except ImportError:
        print("pandas -")
        return
    print("pandas %.1f" % rate(read_with_pandas, path))


if __name__ == "__main__":
    main()
