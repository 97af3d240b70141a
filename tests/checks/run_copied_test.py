#!/usr/bin/env python3
"""Runs a copy of a test binary from a folder outside the build and the checkout:
the tests take the repository's assets from the build, not from where the
binary sits. Usage: run_copied_test.py BINARY GTEST_FILTER"""
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    binary, test_filter = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="vb-elsewhere-") as folder:
        copy = os.path.join(folder, os.path.basename(binary))
        shutil.copy2(binary, copy)
        result = subprocess.run([copy, "--gtest_filter=" + test_filter], cwd=folder, capture_output=True, text=True)
        sys.stdout.write(result.stdout[-4000:])
        sys.stderr.write(result.stderr[-4000:])
        if result.returncode == 0 and "[  PASSED  ] 0 tests" in result.stdout:
            print("run_copied_test: the filter matched no test")
            return 1
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
