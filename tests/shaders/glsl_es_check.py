#!/usr/bin/env python3
"""Every shader variant the renderer can build compiles and links as GLSL ES 3.00,
the dialect of WebGL2, under glslangValidator; and the same check fails on the
planted shader, whose fragment stage declares no precision.

    glsl_es_check.py WRITER PLANTED_DIR

WRITER (qt_write_es_variants) writes the variants. Every stage of every variant
is compiled, many files to one validator, which sets its built-ins up once
(a validator a program would take minutes). Linking two stages depends only
on what each shows the other: their inputs and outputs, the uniforms both
declare, whether each has a main(), and the functions each calls without
defining them. Each distinct set of those is linked, with a variant that has it.
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time

JOBS = 4
VALIDATOR = "glslangValidator"


def batches(items, count):
    size = max(1, (len(items) + count - 1) // count)
    return [items[i:i + size] for i in range(0, len(items), size)]


def compile_stages(directory, files):
    """Compiles `files` (names in `directory`); returns, per file, its errors
    and what it shows the other stage."""
    def run(batch):
        done = subprocess.run([VALIDATOR, "-i", *batch], cwd=directory,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return batch, done.stdout

    names = set(files)
    stages = {}
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        for batch, output in pool.map(run, batches(files, JOBS)):
            current = None
            for line in output.splitlines():
                if line in names:
                    current = {"errors": [], "objects": [], "defined": set(), "called": set()}
                    stages[line] = current
                    in_objects = False
                    continue
                if current is None:
                    continue
                if line.startswith("ERROR:"):
                    current["errors"].append(line)
                elif line.endswith("Linker Objects"):
                    in_objects = True
                elif in_objects and line.startswith("0:?"):
                    current["objects"].append(line.split(None, 1)[1])
                elif not line.strip():
                    in_objects = False
                else:
                    found = re.search(r"Function (Definition|Call): (\w+)\(", line)
                    if found:
                        current["defined" if found.group(1) == "Definition" else "called"].add(
                            found.group(2))
            for name in batch:
                if name not in stages:
                    stages[name] = {"errors": ["ERROR: the validator said nothing of it"],
                                    "objects": [], "defined": set(), "called": set()}
    return stages


def declared(stage):
    """The stage's global inputs, outputs and uniforms by name: their declarations."""
    names = {}
    for line in stage["objects"]:
        found = re.match(r"'([^']+)' \((.*)\)$", line)
        if found:
            names[found.group(1)] = found.group(2)
    return names


def link_key(vert, frag):
    """What linking the two stages depends on: their inputs and outputs, the
    uniforms both declare, whether each has a main(), and what each calls
    without defining it."""
    def io(names):
        return tuple(sorted((name, what) for name, what in names.items() if "uniform" not in what))

    def unresolved(stage):
        return tuple(sorted(stage["called"] - stage["defined"]))

    v, f = declared(vert), declared(frag)
    shared = tuple(sorted((name, v[name], f[name]) for name in v.keys() & f.keys()
                          if "uniform" in v[name] or "uniform" in f[name]))
    return (io(v), io(f), shared, "main" in vert["defined"], "main" in frag["defined"],
            unresolved(vert), unresolved(frag))


def link(directory, stems):
    def run(stem):
        done = subprocess.run([VALIDATOR, "-l", stem + ".vert", stem + ".frag"], cwd=directory,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return stem, done.returncode, done.stdout

    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        return [(stem, output) for stem, code, output in pool.map(run, stems) if code != 0]


def check(directory):
    """Returns (variants, programs linked, failures as text)."""
    stems = sorted(name[:-5] for name in os.listdir(directory) if name.endswith(".vert"))
    described = {}
    index = os.path.join(directory, "variants.txt")
    if os.path.exists(index):
        with open(index) as lines:
            for line in lines:
                stem, _, what = line.rstrip("\n").partition(" ")
                described[stem] = what
    files = [stem + ext for stem in stems for ext in (".vert", ".frag")]
    stages = compile_stages(directory, files)
    failures = []
    for stem in stems:
        for ext in (".vert", ".frag"):
            for error in stages[stem + ext]["errors"]:
                failures.append(f"{described.get(stem, stem)} ({stem}{ext}): {error}")
    representative = {}
    for stem in stems:
        vert, frag = stages[stem + ".vert"], stages[stem + ".frag"]
        if not vert["errors"] and not frag["errors"]:
            representative.setdefault(link_key(vert, frag), stem)
    for stem, output in link(directory, sorted(representative.values())):
        errors = [line for line in output.splitlines() if line.startswith("ERROR")]
        failures.append(f"{described.get(stem, stem)} ({stem}): " + " | ".join(errors))
    return len(stems), len(representative), failures


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    writer, planted = sys.argv[1], sys.argv[2]
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([writer, work], check=True, stdout=subprocess.DEVNULL)
        variants, linked, failures = check(work)
    seconds = time.monotonic() - started
    for failure in failures[:40]:
        print(failure, file=sys.stderr)
    if failures:
        print(f"glsl_es_check: {len(failures)} faults in {variants} variants", file=sys.stderr)
        return 1
    print(f"glsl_es_check: {variants} variants compile as GLSL ES 3.00 "
          f"({2 * variants} stages), {linked} distinct programs link, in {seconds:.1f} s")

    _, _, planted_failures = check(planted)
    precision = [f for f in planted_failures if "precision" in f]
    if not precision:
        print("glsl_es_check: the planted shader without a precision passed the check",
              file=sys.stderr)
        return 1
    print(f"glsl_es_check: the planted shader fails as it must: {precision[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
