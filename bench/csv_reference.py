#!/usr/bin/env python3
"""The reference figures of transfer_bench: python3's csv module on the rows of the exported
files. The writer writes the same rows (every field quoted, CR LF line ends) to a new file; the
reader merely splits the lines into fields. Medians of five runs, in milliseconds."""
import csv
import os
import statistics
import sys
import tempfile
import time


def rows_of(path):
    with open(path, newline="", encoding="cp1252") as f:
        return list(csv.reader(f))


def time_write(rows):
    times = []
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "out.csv")
        for _ in range(5):
            start = time.perf_counter()
            with open(out, "w", newline="", encoding="cp1252") as f:
                csv.writer(f, quoting=csv.QUOTE_ALL, lineterminator="\r\n").writerows(rows)
            times.append(time.perf_counter() - start)
    return statistics.median(times) * 1000


def time_read(path):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        with open(path, newline="", encoding="cp1252") as f:
            for _row in csv.reader(f):
                pass
        times.append(time.perf_counter() - start)
    return statistics.median(times) * 1000


def main():
    print("python3 csv module on the same rows (median of 5 runs):")
    print(f"{'lines':>10} {'writer ms':>12} {'reader ms':>12}")
    for path in sys.argv[1:]:
        rows = rows_of(path)
        print(f"{len(rows) - 1:>10} {time_write(rows):>12.1f} {time_read(path):>12.1f}")


if __name__ == "__main__":
    main()
