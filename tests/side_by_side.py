#!/usr/bin/env python3
"""Runs copies of each CTest test side by side, a few rounds, and counts failures.

CTest runs a test once at a time; a test that leans on a fixed file name, a port,
the machine being idle or the order of two threads passes there and fails on a
loaded machine. This runs COPIES copies of one test at once, ROUNDS times, for
every test whose name matches REGEX, each copy with the test's own command,
environment, working directory and time limit (script tests get a work folder
per copy). Prints each failure with its output, then "N passed, N failed".

    tests/side_by_side.py [--build build/debug] [--regex REGEX] [--copies 14] [--rounds 3]
"""
import argparse
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def ctest_tests(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    return json.loads(listing)["tests"]


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def environment(props):
    env = dict(os.environ)
    for entry in props.get("ENVIRONMENT", []):
        key, _, value = entry.partition("=")
        env[key] = value
    for entry in props.get("ENVIRONMENT_MODIFICATION", []):
        key, _, change = entry.partition("=")
        op, _, value = change.partition(":")
        if op == "set":
            env[key] = value
        elif op == "unset":
            env.pop(key, None)
        else:
            raise SystemExit(f"side_by_side: unsupported environment change {entry!r}")
    return env


def copy_command(command, copy):
    # Script tests name their work folder; copies must not share one.
    return [re.sub(r"^(-DWORK=.*)$", rf"\1-copy{copy}", arg) for arg in command]


def run_copy(test, copy):
    props = properties(test)
    timeout = float(props.get("TIMEOUT", 1500))
    try:
        done = subprocess.run(copy_command(test["command"], copy), env=environment(props),
                              cwd=props.get("WORKING_DIRECTORY"), capture_output=True, text=True,
                              errors="replace", timeout=timeout)
        output = done.stdout + done.stderr
        if "PASS_REGULAR_EXPRESSION" in props:
            passed = any(re.search(r, output) for r in props["PASS_REGULAR_EXPRESSION"])
        else:
            passed = done.returncode == 0
        if props.get("WILL_FAIL"):
            passed = not passed
        return passed, f"exit {done.returncode}", output
    except subprocess.TimeoutExpired as timed_out:
        output = timed_out.stdout or ""  # bytes here, even with text=True
        if isinstance(output, bytes):
            output = output.decode(errors="replace")
        return False, f"timed out after {timeout:.0f} s", output


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/debug")
    parser.add_argument("--regex", default=".")
    parser.add_argument("--copies", type=int, default=14)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()

    tests = [t for t in ctest_tests(args.build) if re.search(args.regex, t["name"]) and t.get("command")]
    if not tests:
        raise SystemExit(f"side_by_side: no test in {args.build} matches {args.regex!r}")

    passed = failed = 0
    failing = {}
    with ThreadPoolExecutor(max_workers=args.copies) as pool:
        for test in tests:
            for round_number in range(1, args.rounds + 1):
                results = list(pool.map(lambda c: run_copy(test, c), range(args.copies)))
                for copy, (ok, how, output) in enumerate(results):
                    if ok:
                        passed += 1
                        continue
                    failed += 1
                    failing[test["name"]] = failing.get(test["name"], 0) + 1
                    print(f"FAILED {test['name']} (round {round_number}, copy {copy}): {how}", flush=True)
                    print("\n".join(output.splitlines()[-40:]), flush=True)
    for name, count in failing.items():
        print(f"side_by_side: {name} failed {count} of {args.copies * args.rounds} runs", flush=True)
    print(f"{passed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
