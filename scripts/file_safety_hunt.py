#!/usr/bin/env python3
"""Attacks on the file safety of a built tilvard executable; prints what it found.

    scripts/file_safety_hunt.py build/release/tilvard [--sada PATH] [--kills N] [--rounds N]

- kill loop: generator and init runs killed (SIGKILL) at random moments; counts targets that
  are neither the old nor a complete new file, and files left beside them;
- parallel writers: 50 zmena runs with 50 keys at once, and 10 init with 10 zmena at once;
  counts the updates kept and the catalogues left incomplete;
- special and huge inputs: a FIFO, a link to /dev/zero and a 2 GB sparse file as the layout
  and as extdat.txt; elapsed time and peak memory of each run (GNU time);
- the batch tool (tilvard-sada, beside the tool unless --sada names it):
  - lock and link race: while the hunt holds the lock of a file that zmena, generator or rozdej
    rewrites, the path becomes a link to another file at a random moment; counts runs that
    hung (waited on their own lock), writes that missed the link's target, and waits of more
    than a second that went unannounced;
  - no-overwrite race: several prevod runs without --prepsat write the same outputs at once,
    some killed at random moments; counts outputs written by more than one run, outputs that
    are not whole, and files left beside them;
  - file size limit: prevod, obrazek and kontrola --html under random limits (prlimit
    --fsize); counts runs ended by a signal, files cut short, files left beside the outputs,
    and runs that did not name the file that failed.
Not part of the test suite: it takes minutes and its figures depend on timing.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULTS = b"vysl=1&styl=1&jzk=cz&hlasky=1&graf=0&zvuk=1&potisk=potisky.swf&upo=1"
DEALT = re.compile(rb"^manual=0&v=[0-9,]+&o=[0-9,]+&i=.*&ok=1&slozit=[0-9]+$")


def program_dir(tool, base):
    d = tempfile.mkdtemp(dir=base)
    shutil.copy(tool, os.path.join(d, "tilvard"))
    return d


def leftovers(d, expected):
    return sorted(set(os.listdir(d)) - set(expected))


class Debris:
    """Files beside the target after each run: left in place, so that a later run may remove
    them; reports the most seen at once and what the last run left."""

    def __init__(self):
        self.most = self.runs_with_debris = 0
        self.last = []

    def look(self, d, expected):
        self.last = leftovers(d, expected)
        self.most = max(self.most, len(self.last))
        self.runs_with_debris += bool(self.last)

    def figures(self):
        return dict(runs_leaving_debris=self.runs_with_debris, most_debris_at_once=self.most,
                    debris_at_end=len(self.last))


def run_killed(argv, cwd, delay):
    p = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    p.send_signal(signal.SIGKILL)
    p.wait()


def time_run(argv, cwd, runs=1):
    """(seconds, peak KiB, exit status) of one run under GNU time."""
    out = subprocess.run(["/usr/bin/time", "-f", "%e %M %x"] + argv, cwd=cwd,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    last = out.stderr.decode(errors="replace").strip().splitlines()[-1].split()
    return float(last[0]), int(last[1]), int(last[2])


def kill_generator(tool, base, runs):
    d = program_dir(tool, base)
    layout = open(os.path.join(ROOT, "examples", "pyramida.mjo"), "rb").read()
    target = os.path.join(d, "f.mjo")
    # How long a whole run takes, so the kills land anywhere in it.
    start = time.monotonic()
    with open(target, "wb") as f:
        f.write(layout)
    subprocess.run([os.path.join(d, "tilvard"), "generator", target], stderr=subprocess.DEVNULL)
    whole = time.monotonic() - start
    corrupt = old = new = 0
    debris = Debris()
    for _ in range(runs):
        with open(target, "wb") as f:
            f.write(layout)
        run_killed([os.path.join(d, "tilvard"), "generator", target], d,
                   random.uniform(0, whole * 1.2))
        data = open(target, "rb").read()
        if data == layout:
            old += 1
        elif DEALT.match(data):
            new += 1
        else:
            corrupt += 1
        debris.look(d, ["tilvard", "f.mjo"])
    return dict(runs=runs, old=old, new=new, corrupt=corrupt, **debris.figures(),
                run_seconds=round(whole, 4))


def kill_init(tool, base, runs):
    d = program_dir(tool, base)
    for i in range(300):
        open(os.path.join(d, "layout%03d.mjo" % i), "wb").close()
    os.mkdir(os.path.join(d, "potisky"))
    for name in ("classic.swf", "zen.swf"):
        open(os.path.join(d, "potisky", name), "wb").close()
    settings = os.path.join(d, "extdat.txt")
    env = dict(os.environ, LC_ALL="C")
    with open(settings, "wb") as f:
        f.write(DEFAULTS)
    start = time.monotonic()
    subprocess.run([os.path.join(d, "tilvard"), "init"], env=env)
    whole = time.monotonic() - start
    complete = open(settings, "rb").read()
    expected = ["tilvard", "extdat.txt", "potisky"] + ["layout%03d.mjo" % i for i in range(300)]
    other = old = new = 0
    debris = Debris()
    for _ in range(runs):
        with open(settings, "wb") as f:
            f.write(DEFAULTS)
        p = subprocess.Popen([os.path.join(d, "tilvard"), "init"], cwd=d, env=env)
        time.sleep(random.uniform(0, whole * 1.2))
        p.send_signal(signal.SIGKILL)
        p.wait()
        data = open(settings, "rb").read()
        if data == DEFAULTS:
            old += 1
        elif data == complete:
            new += 1
        else:
            other += 1
        debris.look(d, expected)
    return dict(runs=runs, old=old, new=new, intermediate=other, **debris.figures(),
                run_seconds=round(whole, 4))


def parallel_zmena(tool, base, rounds, width=50):
    d = program_dir(tool, base)
    settings = os.path.join(d, "extdat.txt")
    kept = failed = 0
    for r in range(rounds):
        with open(settings, "wb") as f:
            f.write(DEFAULTS)
        procs = [subprocess.Popen([os.path.join(d, "tilvard"), "zmena", "k%d" % i, "v%d" % r],
                                  cwd=d, stderr=subprocess.DEVNULL) for i in range(width)]
        failed += sum(p.wait() != 0 for p in procs)
        text = open(settings, "rb").read()
        kept += sum(re.search(rb"(^|&)k%d=v%d(&|$)" % (i, r), text) is not None
                    for i in range(width))
    return dict(updates=rounds * width, kept=kept, nonzero_exits=failed)


def parallel_init_and_zmena(tool, base, rounds):
    d = program_dir(tool, base)
    for i in range(100):
        open(os.path.join(d, "layout%03d.mjo" % i), "wb").close()
    os.mkdir(os.path.join(d, "potisky"))
    open(os.path.join(d, "potisky", "classic.swf"), "wb").close()
    settings = os.path.join(d, "extdat.txt")
    env = dict(os.environ, LC_ALL="C")
    kept = incomplete = 0
    for r in range(rounds):
        with open(settings, "wb") as f:
            f.write(DEFAULTS)
        procs = []
        for i in range(10):
            procs.append(subprocess.Popen([os.path.join(d, "tilvard"), "init"], cwd=d, env=env))
            procs.append(subprocess.Popen([os.path.join(d, "tilvard"), "zmena", "k%d" % i,
                                           "v%d" % r], cwd=d))
        for p in procs:
            p.wait()
        text = open(settings, "rb").read()
        kept += sum(re.search(rb"(^|&)k%d=v%d(&|$)" % (i, r), text) is not None
                    for i in range(10))
        complete = all(re.search(rb"(^|&)%s=" % k, text) for k in (b"mah", b"ptsk", b"odm")) \
            and b"potisk=classic.swf" in text
        incomplete += not complete
    return dict(zmena_updates=rounds * 10, kept=kept, rounds=rounds,
                incomplete_catalogues=incomplete)


def special_inputs(tool, base):
    results = {}
    cases = {
        "fifo": lambda p: os.mkfifo(p),
        "dev_zero_link": lambda p: os.symlink("/dev/zero", p),
        "sparse_2GB": lambda p: (open(p, "wb").close(), os.truncate(p, 2 << 30)),
    }
    for name, make in cases.items():
        for job in ("generator", "zmena"):
            d = program_dir(tool, base)
            target = os.path.join(d, "f.mjo" if job == "generator" else "extdat.txt")
            make(target)
            argv = [os.path.join(d, "tilvard")] + (["generator", target] if job == "generator"
                                                   else ["zmena", "upo", "0"])
            try:
                seconds, kib, status = time_run(["/usr/bin/prlimit", "--as=4294967296",
                                                 "timeout", "10"] + argv, d)
                results["%s %s" % (job, name)] = "%.2f s, %d MiB peak, exit %d" % (
                    seconds, kib // 1024, status)
            except subprocess.TimeoutExpired:
                results["%s %s" % (job, name)] = "no end within 60 s"
            shutil.rmtree(d, ignore_errors=True)
    return results


def sada_dir(sada, base):
    d = tempfile.mkdtemp(dir=base)
    shutil.copy(sada, os.path.join(d, "tilvard-sada"))
    return d


def lock_link_race(tool, sada, base, rounds):
    """The hunt holds the flock of the file a job rewrites and turns the path into a link to
    another file while the job waits."""
    import fcntl
    layout = open(os.path.join(ROOT, "examples", "ctverec.mjo"), "rb").read()
    jobs = {
        "zmena": lambda d, p: [os.path.join(d, "tilvard"), "zmena", "klic", "hodnota"],
        "generator": lambda d, p: [os.path.join(d, "tilvard"), "generator", p],
        "rozdej": lambda d, p: [os.path.join(d, "tilvard-sada"), "rozdej", p, "--seed", "1"],
    }
    hung = missed = unannounced = announced = runs = 0
    for _ in range(rounds):
        for job, argv in jobs.items():
            d = program_dir(tool, base)
            shutil.copy(sada, os.path.join(d, "tilvard-sada"))
            name = "extdat.txt" if job == "zmena" else "f.mjo"
            original = DEFAULTS if job == "zmena" else layout
            path, other = os.path.join(d, name), os.path.join(d, "jiny-" + name)
            for f in (path, other):
                with open(f, "wb") as out:
                    out.write(original)
            holder = os.open(path, os.O_RDONLY | os.O_CLOEXEC)
            fcntl.flock(holder, fcntl.LOCK_EX)
            p = subprocess.Popen(argv(d, path), cwd=d, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
            held = random.uniform(0.05, 2.0)
            time.sleep(held)
            os.remove(path)
            os.symlink(os.path.basename(other), path)
            os.close(holder)
            runs += 1
            try:
                _, err = p.communicate(timeout=20)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                hung += 1
                continue
            data = open(other, "rb").read()
            if data == original or not os.path.islink(path):
                missed += 1
            said = b"ceka se" in err
            announced += said
            unannounced += held > 1.2 and not said
            shutil.rmtree(d, ignore_errors=True)
    return dict(runs=runs, hung=hung, writes_missing_the_link_target=missed,
                waits_announced=announced, long_waits_unannounced=unannounced)


MJO_WHOLE = re.compile(rb"^manual=1&v=[0-9,]+&i=.*&ok=1&slozit=[0-9]+$")


def no_overwrite_race(sada, base, rounds, width=6):
    """Several prevod runs without --prepsat write the same outputs; one in three is killed."""
    inputs = []
    d = sada_dir(sada, base)
    for i in range(8):
        for name in ("pyramida.mjo", "ctverec.mjo", "schody.mjo"):
            target = os.path.join(d, "%d%s" % (i, name))
            shutil.copy(os.path.join(ROOT, "examples", name), target)
            inputs.append(target)
    races = twice = broken = debris = kills = 0
    for r in range(rounds):
        out = os.path.join(d, "out%d" % r)
        os.mkdir(out)
        procs = [subprocess.Popen([os.path.join(d, "tilvard-sada"), "prevod", "--do", "mjo", "-o",
                                   out] + inputs, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL) for _ in range(width)]
        victims = [p for p in procs if random.random() < 1 / 3]
        time.sleep(random.uniform(0, 0.3))
        for p in victims:
            p.send_signal(signal.SIGKILL)
            kills += 1
        writers = {}
        for p in procs:
            text, _ = p.communicate()
            for line in text.decode(errors="replace").splitlines():
                if " -> " in line:
                    written = line.split(" -> ", 1)[1]
                    writers[written] = writers.get(written, 0) + 1
        races += 1
        twice += sum(1 for n in writers.values() if n > 1)
        for name in os.listdir(out):
            if name.startswith("."):
                debris += 1
            elif not MJO_WHOLE.match(open(os.path.join(out, name), "rb").read()):
                broken += 1
    return dict(races=races, runs=races * width, killed=kills, outputs_written_twice=twice,
                outputs_not_whole=broken, files_left_beside=debris)


def size_limit(sada, base, rounds):
    """prevod, obrazek and kontrola --html under a random file size limit."""
    d = sada_dir(sada, base)
    inputs = [os.path.join(ROOT, "examples", n) for n in ("pyramida.mjo", "ctverec.mjo",
                                                          "schody.mjo")]
    commands = {
        "prevod": lambda o: ["prevod", "--do", "mjo", "-o", o],
        "prevod layout": lambda o: ["prevod", "--do", "layout", "-o", o],
        "obrazek": lambda o: ["obrazek", "--meritko", "3", "-o", o],
        "kontrola --html": lambda o: ["kontrola", "--html", os.path.join(o, "zprava")],
    }
    runs = signalled = cut = debris = unnamed = 0
    for r in range(rounds):
        for name, argv in commands.items():
            out = os.path.join(d, "o%d-%s" % (r, name.replace(" ", "")))
            limit = random.choice([100, 500, 1000, 2000, 4000, 20000])
            p = subprocess.run(["/usr/bin/prlimit", "--fsize=%d" % limit, "--",
                                os.path.join(d, "tilvard-sada")] + argv(out) + inputs,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
            runs += 1
            signalled += p.returncode < 0 or p.returncode > 128
            err = p.stderr.decode(errors="replace")
            if p.returncode == 1 and "soubor je prilis velky" not in err:
                unnamed += 1
            for folder, _, files in os.walk(out):
                for f in files:
                    full = os.path.join(folder, f)
                    if f.startswith(".") or ".tilvard-" in full:
                        debris += 1
                    elif f.endswith(".mjo") and not MJO_WHOLE.match(open(full, "rb").read()):
                        cut += 1
                    elif os.path.getsize(full) >= limit:
                        cut += 1
                for sub in _:
                    if sub.startswith("."):
                        debris += 1
    return dict(runs=runs, ended_by_signal=signalled, files_cut_short=cut, files_left_beside=debris,
                failures_not_naming_the_reason=unnamed)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--sada", help="the batch tool (default: tilvard-sada beside the tool)")
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--rounds", type=int, default=10)
    args = parser.parse_args()
    tool = os.path.abspath(args.tool)
    sada = os.path.abspath(args.sada or os.path.join(os.path.dirname(tool), "tilvard-sada"))
    base = tempfile.mkdtemp(prefix="tilvard-hunt-")
    try:
        print("kill loop, generator:", kill_generator(tool, base, args.kills))
        print("kill loop, init:", kill_init(tool, base, args.kills))
        print("50 parallel zmena x %d rounds:" % args.rounds,
              parallel_zmena(tool, base, args.rounds))
        print("10 init + 10 zmena x %d rounds:" % (3 * args.rounds),
              parallel_init_and_zmena(tool, base, 3 * args.rounds))
        for case, figure in special_inputs(tool, base).items():
            print("%s: %s" % (case, figure))
        print("lock and link race x %d rounds:" % args.rounds,
              lock_link_race(tool, sada, base, args.rounds))
        print("no-overwrite race x %d rounds:" % (3 * args.rounds),
              no_overwrite_race(sada, base, 3 * args.rounds))
        print("file size limit x %d rounds:" % (3 * args.rounds),
              size_limit(sada, base, 3 * args.rounds))
    finally:
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
