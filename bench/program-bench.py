#!/usr/bin/env python3
"""What the running program costs, measured from outside.

Starts the real program on a private Xvfb with openbox and prints each goal next to its reference,
measured in the same run: a minimal Qt Widgets window (ProgramBenchMinimalWindow), the same program
repainting a window of the knock panel's size on every display frame, the window manager's floor (a
client that iconifies its own windows) and the cheapest once-a-second Xlib poller (ProgramBenchProbe). CPU comes from /proc/<pid>/stat, resident memory from /proc/<pid>/status.

    bench/program-bench.py --build build [--quick]

Slow (a few minutes); not part of the test suite. Needs Xvfb and openbox (scripts/install-deps).
"""

import argparse
import json
import os
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
import uuid

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; the split starts at field 3.
    return (int(fields[11]) + int(fields[12])) / TICKS


def thread_cpu_ns(pid):
    """CPU nanoseconds of each live thread of the process, by thread id: the scheduler's own count, where
    /proc/<pid>/stat counts in ticks of 10 ms and a process that barely runs needs finer figures."""
    times = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                times[task] = int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
            pass
    return times


def cpu_seconds_between(before, after):
    """CPU seconds between two thread_cpu_ns samples. A thread gone by the second sample is left out: the
    threads that end in a quiet program are idle workers expiring."""
    return sum(ns - before.get(task, 0) for task, ns in after.items()) / 1e9


def rss_mb(pid, field="VmRSS"):
    """Resident memory in MB; RssAnon is the heap and stacks, RssFile the mapped libraries and files."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return float("nan")


def rss_parts(pid):
    return f"heap {rss_mb(pid, 'RssAnon'):.1f}, files {rss_mb(pid, 'RssFile'):.1f}"


def wakeups(pid):
    """Context switches of each live thread of the process, by thread id: a count of wake-ups."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        counts[task] = counts.get(task, 0) + int(line.split()[1])
        except FileNotFoundError:
            pass
    return counts


def wakeups_between(before, after):
    """Wake-ups between two samples of wakeups(); a thread that ended in between (an idle pool worker
    expiring) is left out rather than counted back."""
    return sum(count - before.get(task, 0) for task, count in after.items())


def store_bench_times(output):
    """Milliseconds per iteration of each benchmark in Google Benchmark's JSON output, by name."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
    try:
        report = json.loads(output)
    except json.JSONDecodeError:
        return {}
    times = {}
    for entry in report.get("benchmarks", []):
        if entry.get("run_type", "iteration") != "iteration" or "real_time" not in entry:
            continue
        times[entry["name"]] = entry["real_time"] * scale.get(entry.get("time_unit", "ns"), 1e-6)
    return times


# Every goal of the issue, in the order the summary lists them; a goal not measured is still listed.
GOAL_KNOCK = "CPU per blocked launch (knock panel)"
# How long the knock scene moves after a single knock (KnockScene::settlesAfter).
FLOOR_FRAMES_MS = 2200
GOAL_SESSION_CPU = "CPU, session running, window open on the Sessions page"
GOAL_HIDE = "blocked window mapped -> hidden (median / p90)"
GOAL_GUARD = "steady guarding cost, 20 windows, window closed"
GOAL_START = "cold start to the main window mapped (median)"
GOAL_MEMORY = "resident memory, window open / closed"
GOAL_STORE_LOAD = "session store, 10,000 sessions: start-up load"
GOAL_STORE_YEAR = "session store, 10,000 sessions: year most-blocked totals"
GOAL_GARDEN = "CPU, window open on the Berries page, calm garden (program + X server)"
# What --only can choose; the session, knock, memory and guard rows share one start of the program.
ROW_GROUPS = ("store", "start", "session", "knock", "memory", "guard", "garden")
GOALS = {
    GOAL_KNOCK: "<= 0.1 CPU-s",
    GOAL_SESSION_CPU: "<= 0.1 CPU-s/min",
    GOAL_HIDE: "median <= 1.5x, p90 <= 2x floor p90",
    GOAL_GUARD: "<= 0.2x the poller",
    GOAL_START: "<= 2x",
    GOAL_MEMORY: "<= 50 / <= 40 MB",
    GOAL_STORE_LOAD: "<= 1 ms",
    GOAL_STORE_YEAR: "<= 5 ms, off the UI thread",
    GOAL_GARDEN: "<= 1 CPU-s/min",
}


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))]


class Desktop:
    """Xvfb with openbox and a private home, runtime folder and session bus."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="tarnwick-program-bench-")
        self.home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(self.home)
        self.env = dict(os.environ)
        self.env.update(
            HOME=self.home,
            XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
            XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
            XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
            XDG_RUNTIME_DIR=runtime,
            QT_QPA_PLATFORM="xcb",
        )
        self.env.pop("WAYLAND_DISPLAY", None)
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", "1280x800x24"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.env["DISPLAY"] = ":" + f.readline().strip()
        self.bus = None
        if shutil.which("dbus-daemon"):
            self.bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=self.env)
            self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def close(self):
        for process in (self.wm, self.bus, self.server):
            if process and process.poll() is None:
                process.terminate()
                process.wait(5)
        shutil.rmtree(self.root, ignore_errors=True)


class Bench:
    def __init__(self, build, quick, only=None):
        self.build = build
        self.quick = quick
        self.only = set(only) if only else set(ROW_GROUPS)
        # The program sits beside the browser bridge's host, which trusts only it.
        self.program = os.path.join(build, "BrowserBridge", "tarnwick")
        self.minimal = os.path.join(build, "bench", "ProgramBenchMinimalWindow")
        self.probe = os.path.join(build, "bench", "ProgramBenchProbe")
        for path in (self.program, self.minimal, self.probe):
            if not os.access(path, os.X_OK):
                sys.exit(f"program-bench: {path} is missing; build with -DTARNWICK_BUILD_BENCHMARKS=ON")
        # The program runs on its local store alone: no backend, so a signed-out start shows no Sign In
        # popup. Only a configuration file beside it would name one (--config always does).
        config = os.path.join(os.path.dirname(self.program), "TarnwickConfig.json")
        if os.path.lexists(config):
            sys.exit(f"program-bench: {config} names a backend; the bench runs the program local-only, "
                     "so move it away first")
        self.desktop = Desktop()
        applications = os.path.join(self.desktop.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "benchblocked.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Blocked\nStartupWMClass=benchblocked\n"
                    "Exec=xterm\n")
        self.rows = []

    # --- processes ---

    def run_probe(self, *arguments, timeout=120):
        return subprocess.run([self.probe, *map(str, arguments)], env=self.desktop.env, text=True,
                              capture_output=True, timeout=timeout).stdout

    def start_and_wait_mapped(self, command):
        """Starts `command` and answers (process, milliseconds until its window was mapped)."""
        started = time.monotonic()
        process = subprocess.Popen(command, env=self.desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        seen = self.run_probe("wait-window", process.pid, timeout=40).strip()
        if not seen:
            return process, None
        return process, (float(seen) - started) * 1000

    def start_program(self):
        return self.start_and_wait_mapped([self.program])

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def store_path(self):
        for folder, _, files in os.walk(self.desktop.home):
            for name in files:
                if name.endswith((".sqlite", ".db", ".sqlite3")) and "tarnwick_mac_data" in name:
                    return os.path.join(folder, name)
        return None

    def seed_running_session(self):
        """A two-hour session that blocks the bench's window class, as if started just now."""
        path = self.store_path()
        if not path:
            # The store is made by the start-up work after the window shows: give it a start of its own.
            process, _ = self.start_program()
            deadline = time.monotonic() + 20
            while not path and time.monotonic() < deadline:
                time.sleep(0.2)
                path = self.store_path()
            time.sleep(1)
            self.stop(process)
        if not path:
            return False
        # The rows measure the Sessions page of a program in daily use, not its first-run onboarding.
        prefs = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "Tarnwick", "Tarnwick.conf")
        os.makedirs(os.path.dirname(prefs), exist_ok=True)
        with open(prefs, "a") as f:
            f.write("\n[General]\nhasCompletedOnboarding=true\n")
        now = int(time.time() * 1000)
        with sqlite3.connect(path) as store:
            store.execute(
                'INSERT INTO "Session" ("id", "groupId", "groupName", "appsJSON", "websitesJSON", '
                '"allowedAppsJSON", "allowedWebsitesJSON", "blockType", "blocksWebsites", "startTime", '
                '"goalMinutes", "isStrict") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 120, 0)',
                (str(uuid.uuid4()).upper(), str(uuid.uuid4()).upper(), "Bench",
                 json.dumps([{"bundleID": "benchblocked", "name": "Blocked"}]).encode(), "[]",
                 b"[]", "[]", "block", now))
        return True

    # Home, the sidebar's first row, in the window's own coordinates: below the menu bar and the
    # 64-pixel brand header, in the middle of the row. Sessions is the row below it.
    SIDEBAR_FIRST_ROW = (60, 113)

    def show_sessions_page(self, pid):
        """Brings the window to the Sessions page as a user would, with real input: a click on the
        sidebar's first row gives the sidebar the keyboard, Down and Return choose the row below. The
        pointer then leaves the window so no hover effect stays."""
        x, y = self.SIDEBAR_FIRST_ROW
        steps = (("click", pid, x, y), ("keys", "Down", "Return"), ("pointer-away", pid))
        return all(subprocess.run([self.probe, *map(str, step)], env=self.desktop.env,
                                  timeout=20).returncode == 0 for step in steps)

    # --- measurements ---

    def cpu_over(self, pid, seconds):
        # Counted by the scheduler: in ticks of 10 ms, one tick more or less over 10 s is 0.06 CPU-s a
        # minute, and the goal lies between one tick and two.
        before, woken = thread_cpu_ns(pid), wakeups(pid)
        time.sleep(seconds)
        return (cpu_seconds_between(before, thread_cpu_ns(pid)),
                wakeups_between(woken, wakeups(pid)) / seconds)

    def row(self, what, measured, reference, goal, met):
        verdict = "met" if met is True else ("NOT met" if met is False else "not measured")
        self.rows.append((what, measured, reference, goal, verdict))
        print(f"{what}\n    measured:  {measured}\n    reference: {reference}\n    goal:      {goal}"
              f"  -> {verdict}\n", flush=True)

    def cold_start(self):
        runs = 3 if self.quick else 7
        minimal, program = [], []
        for _ in range(runs):
            process, ms = self.start_and_wait_mapped([self.minimal])
            self.stop(process)
            if ms:
                minimal.append(ms)
            process, ms = self.start_program()
            self.stop(process)
            if ms:
                program.append(ms)
        if not minimal or not program:
            self.row(GOAL_START, "no window seen", "", GOALS[GOAL_START], None)
            return
        m, p = statistics.median(minimal), statistics.median(program)
        self.row(GOAL_START, f"{p:.1f} ms",
                 f"minimal Qt window {m:.1f} ms", "<= 2x", p <= 2 * m)

    def run(self):
        # The store's figures come from its own benchmark and need no desktop: taken first, so an
        # early stop below still reports them.
        if "store" in self.only:
            self.store_rows()
        if not self.only & {"start", "session", "knock", "memory", "guard", "garden"}:
            return
        # Every row measures a program in daily use: onboarding done and a session running.
        if not self.seed_running_session():
            print("program-bench: the program's store was not found; the program's rows are skipped")
            return
        if "start" in self.only:
            self.cold_start()
        if "garden" in self.only:
            self.garden_row()
        if not self.only & {"session", "knock", "memory", "guard"}:
            return
        minimal, _ = self.start_and_wait_mapped([self.minimal])
        time.sleep(2)
        minimal_rss = rss_mb(minimal.pid)
        minimal_parts = rss_parts(minimal.pid)
        program, ms = self.start_program()
        if ms is None:
            print("program-bench: the program showed no window; the session rows are skipped")
            self.stop(program)
            self.stop(minimal)
            return
        time.sleep(3)
        if "session" in self.only:
            self.session_row(program, minimal)
        if "knock" in self.only:
            self.knock_rows(program)
        if "memory" in self.only:
            self.memory_row(program, minimal_rss, minimal_parts)
        if "guard" in self.only:
            # The row is the cost with the window closed to the tray, as the memory row leaves it.
            if "memory" not in self.only:
                self.run_probe("close-windows", program.pid)
                time.sleep(5)
            self.guard_row(program)
        if "memory" in self.only:
            self.memory_verdict(program if "guard" in self.only else None)
        self.stop(program)
        self.stop(minimal)

    def session_row(self, program, minimal):
        if not self.show_sessions_page(program.pid):
            print("program-bench: the Sessions page could not be reached; its row is skipped")
            return
        time.sleep(3)
        measure = 10 if self.quick else 30
        cpu, woken = self.cpu_over(program.pid, measure)
        minimal_cpu, _ = self.cpu_over(minimal.pid, 5)
        per_minute = cpu * 60 / measure
        self.row(GOAL_SESSION_CPU, f"{per_minute:.4f} CPU-s/min, "
                 f"{woken:.1f} wake-ups/s", f"minimal Qt window {minimal_cpu * 12:.4f} CPU-s/min",
                 "<= 0.1 CPU-s/min", per_minute <= 0.1)

    # The Berries page's row in the sidebar, counted from Home.
    BERRIES_ROWS_BELOW_HOME = 3

    def show_berries_page(self, pid):
        x, y = self.SIDEBAR_FIRST_ROW
        steps = (("click", pid, x, y), ("keys", *["Down"] * self.BERRIES_ROWS_BELOW_HOME, "Return"),
                 ("pointer-away", pid))
        return all(subprocess.run([self.probe, *map(str, step)], env=self.desktop.env,
                                  timeout=20).returncode == 0 for step in steps)

    def garden_cost(self, reduced):
        """CPU seconds a minute of the program and of the X server while the window shows the Berries
        page and nobody touches the garden, with the program's wake-ups a second; None when the page
        could not be reached."""
        env = dict(self.desktop.env, TARNWICK_REDUCED_MOTION="1" if reduced else "0")
        started = time.monotonic()
        process = subprocess.Popen([self.program], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            if not self.run_probe("wait-window", process.pid, timeout=40).strip():
                return None
            time.sleep(max(0.0, 3 - (time.monotonic() - started)))
            if not self.show_berries_page(process.pid):
                return None
            # The page's first frames and the visitors' welcome are left out.
            time.sleep(3)
            measure = 10 if self.quick else 20
            server = self.desktop.server.pid
            p0, x0, w0 = thread_cpu_ns(process.pid), thread_cpu_ns(server), wakeups(process.pid)
            time.sleep(measure)
            program = cpu_seconds_between(p0, thread_cpu_ns(process.pid)) * 60 / measure
            xserver = cpu_seconds_between(x0, thread_cpu_ns(server)) * 60 / measure
            woken = wakeups_between(w0, wakeups(process.pid)) / measure
            return program, xserver, woken
        finally:
            self.stop(process)

    def garden_row(self):
        # Full motion and reduced motion take turns, so a change of load on the machine weighs on both.
        runs = 2 if self.quick else 3
        full, reduced = [], []
        for _ in range(runs):
            for reduce, costs in ((False, full), (True, reduced)):
                cost = self.garden_cost(reduce)
                if cost:
                    costs.append(cost)
        if not full or not reduced:
            self.row(GOAL_GARDEN, "the Berries page could not be reached", "", GOALS[GOAL_GARDEN], None)
            return

        def spread(costs):
            totals = [program + xserver for program, xserver, _ in costs]
            programs = [program for program, _, _ in costs]
            servers = [xserver for _, xserver, _ in costs]
            woken = [w for _, _, w in costs]
            return (statistics.median(totals),
                    f"{statistics.median(totals):.3f} CPU-s/min ({min(totals):.3f}-{max(totals):.3f}; "
                    f"program {statistics.median(programs):.3f}, X server {statistics.median(servers):.3f}), "
                    f"{statistics.median(woken):.1f} wake-ups/s, median of {len(costs)}")

        total, measured = spread(full)
        _, reference = spread(reduced)
        self.row(GOAL_GARDEN, measured, f"the same page under reduced motion {reference}",
                 GOALS[GOAL_GARDEN], total <= 1)

    def frame_floor(self, runs):
        """Median CPU seconds of the minimal window repainting a prepared 820x430 picture on every display
        frame for as long as a knock plays: the least a scene that moves as a whole can cost here."""
        costs = []
        for _ in range(runs):
            process = subprocess.Popen([self.minimal, "--frames", "3000", str(FLOOR_FRAMES_MS)],
                                       env=self.desktop.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            # The window bypasses the window manager, so the probe cannot see it map: its frames begin 3 s
            # after the start and the count 2 s after, leaving the start itself out of it.
            time.sleep(2)
            before = cpu_seconds(process.pid)
            time.sleep(4.5)
            costs.append(cpu_seconds(process.pid) - before)
            self.stop(process)
        return statistics.median(costs) if costs else None

    def knock_rows(self, program):
        # CPU per blocked launch: each launch alone, its knock panel played to the end, as when a user opens
        # a blocked app once. Launches in quick succession share one panel, which counts them.
        knocks = []
        for _ in range(3 if self.quick else 7):
            before = cpu_seconds(program.pid)
            self.run_probe("map", "benchblocked", 1)
            time.sleep(4.5)
            knocks.append(cpu_seconds(program.pid) - before)
        knock_cpu = statistics.median(knocks)
        floor = self.frame_floor(len(knocks))
        self.row(GOAL_KNOCK, f"{knock_cpu:.3f} CPU-s (median of {len(knocks)} launches alone; "
                 f"{min(knocks):.3f}-{max(knocks):.3f})",
                 f"a window of the panel's size repainting one prepared picture each display frame for "
                 f"the scene's {FLOOR_FRAMES_MS / 1000:.1f} s: {floor:.3f} CPU-s" if floor is not None else "",
                 "<= 0.1 CPU-s", knock_cpu <= 0.1)
        # Mapped -> hidden while a panel animates: launches about a second apart, each right after one of
        # the window manager's floor, so a change of load between them weighs on both alike.
        floor, hidden, missed = [], [], 0
        for _ in range(10 if self.quick else 30):
            floor += [float(x) for x in self.run_probe("map", "benchself", 1, "self").split() if x != "miss"]
            out = self.run_probe("map", "benchblocked", 1).split()
            hidden += [float(x) for x in out if x != "miss"]
            missed += sum(1 for x in out if x == "miss")
        time.sleep(3)
        if hidden and floor:
            hm, hp = statistics.median(hidden) / 1000, percentile(hidden, 0.9) / 1000
            fm, fp = statistics.median(floor) / 1000, percentile(floor, 0.9) / 1000
            self.row(GOAL_HIDE,
                     f"{hm:.2f} / {hp:.2f} ms ({missed} missed)",
                     f"window manager floor {fm:.2f} / {fp:.2f} ms",
                     "median <= 1.5x, p90 <= 2x floor p90", hm <= 1.5 * fm and hp <= 2 * fp)
        else:
            self.row(GOAL_HIDE, f"{missed} never hidden", f"floor: {len(floor)} seen", "median <= 1.5x", None)

    def memory_row(self, program, minimal_rss, minimal_parts):
        # The window closed to the tray.
        open_rss, open_parts = rss_mb(program.pid), rss_parts(program.pid)
        self.run_probe("close-windows", program.pid)
        time.sleep(5)
        closed_rss, closed_parts = rss_mb(program.pid), rss_parts(program.pid)
        self.memory = (open_rss, open_parts, closed_rss, closed_parts, minimal_rss, minimal_parts)

    def memory_verdict(self, program=None):
        """The memory row. With `program`, the window has since stayed closed through the guarding row:
        what came back into memory while guarding counts too."""
        open_rss, open_parts, closed_rss, closed_parts, minimal_rss, minimal_parts = self.memory
        later = f", {rss_mb(program.pid):.1f} after the guarding row" if program else ""
        worst_closed = max(closed_rss, rss_mb(program.pid)) if program else closed_rss
        self.row(GOAL_MEMORY,
                 f"{open_rss:.1f} ({open_parts}) / {closed_rss:.1f} ({closed_parts}){later} MB",
                 f"minimal Qt window {minimal_rss:.1f} ({minimal_parts}) MB", "<= 50 / <= 40 MB",
                 open_rss <= 50 and worst_closed <= 40)

    def guard_row(self, program):
        # Guarding with 20 ordinary windows and nothing to block, against the cheapest poller.
        holder = subprocess.Popen([self.probe, "hold", "benchother", "20"], env=self.desktop.env)
        poller = subprocess.Popen([self.probe, "poll"], env=self.desktop.env)
        time.sleep(2)
        guard = 20 if self.quick else 60
        # Both sides cost a few milliseconds a minute: counted by the scheduler, not in ticks.
        p0, q0 = thread_cpu_ns(program.pid), thread_cpu_ns(poller.pid)
        time.sleep(guard)
        guarding = cpu_seconds_between(p0, thread_cpu_ns(program.pid))
        polling = cpu_seconds_between(q0, thread_cpu_ns(poller.pid))
        for process in (holder, poller):
            process.terminate()
            process.wait(5)
        ratio = guarding / polling if polling > 0 else float("inf")
        self.row(GOAL_GUARD,
                 f"{guarding * 60 / guard:.4f} CPU-s/min ({ratio:.2f}x the poller)",
                 f"1 s Xlib poller {polling * 60 / guard:.4f} CPU-s/min",
                 "<= 0.2x the poller", ratio <= 0.2 if polling > 0 else None)

    def store_rows(self):
        load_goal, year_goal = "<= 1 ms", "<= 5 ms, off the UI thread"
        store_bench = os.path.join(self.build, "bench", "SessionStoreBench")
        if not os.access(store_bench, os.X_OK):
            for what, goal in ((GOAL_STORE_LOAD, load_goal), (GOAL_STORE_YEAR, year_goal)):
                self.row(what, "no SessionStoreBench in this build", "", goal, None)
            return
        try:
            times = store_bench_times(subprocess.run(
                [store_bench, "--benchmark_format=json", "--benchmark_min_time=0.2"], text=True,
                capture_output=True, timeout=600).stdout)
        except subprocess.TimeoutExpired:
            times = {}
        load = times.get("BM_StartUpLoad/indexes:1")
        load_plain = times.get("BM_StartUpLoad/indexes:0")
        self.row(GOAL_STORE_LOAD, f"{load:.3f} ms" if load is not None else "no figure in the output",
                 f"without indexes {load_plain:.3f} ms" if load_plain is not None else "",
                 load_goal, load <= 1 if load is not None else None)
        year = times.get("BM_YearTotals/indexes:1")
        first = times.get("BM_YearTotalsFirstRead")
        old = times.get("BM_YearTotalsFromRecords")
        reference = ", ".join(part for part in (
            f"first read on the worker {first:.2f} ms" if first is not None else "",
            f"every record on the calling thread {old:.2f} ms" if old is not None else "") if part)
        self.row(GOAL_STORE_YEAR, f"{year:.2f} ms on the store's read worker" if year is not None
                 else "no figure in the output", reference, year_goal,
                 year <= 5 if year is not None else None)

    def close(self):
        self.desktop.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--quick", action="store_true", help="fewer runs and shorter windows")
    parser.add_argument("--only", nargs="+", choices=ROW_GROUPS,
                        help="measure only these rows (default: all)")
    arguments = parser.parse_args()
    for tool in ("Xvfb", "openbox"):
        if not shutil.which(tool):
            sys.exit(f"program-bench: {tool} is missing; scripts/install-deps installs it")
    bench = Bench(os.path.abspath(arguments.build), arguments.quick, arguments.only)
    try:
        bench.run()
    finally:
        bench.close()
    print("summary: every goal, measured in this run")
    measured = {row[0]: row for row in bench.rows}
    for what, goal in GOALS.items():
        _, value, reference, _, verdict = measured.get(what, (what, "not measured", "", goal, "not measured"))
        value = " ".join(value.split())
        reference = f" (against {reference})" if reference else ""
        print(f"  {verdict:>12}  {what}: {value}{reference}; goal {goal}")


if __name__ == "__main__":
    main()
