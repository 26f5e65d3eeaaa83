#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads a survey CSV file with pandas.read_csv and prints its rate in MB/s as
"pandas 45.6", or "pandas -" when pandas is not installed."""
import os
import sys
import time


def header_index(path):
    with open(path, newline="", encoding="latin-1") as f:
        for number, line in enumerate(f):
            if line.lower().startswith("time,scan,chan"):
                return number
    return 0


def main():
    path = sys.argv[1]
    try:
        import pandas
    except ImportError:
        print("pandas -")
        return
    size = os.path.getsize(path)
    start = time.perf_counter()
    frame = pandas.read_csv(path, skiprows=header_index(path), encoding="latin-1")
    elapsed = time.perf_counter() - start
    if len(frame) == 0:
        print("pandas -")
        return
    print("pandas %.1f" % (size / 1e6 / elapsed))


if __name__ == "__main__":
    main()
