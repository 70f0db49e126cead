#!/usr/bin/env python3
"""What the running program costs, measured from outside.

Starts the real program on a private Xvfb with openbox and prints each goal next to its reference,
measured in the same run: a minimal Qt Widgets window (ProgramBenchMinimalWindow), the same program
repainting a window of the knock panel's size on every display frame, the window manager's floor (a
client that iconifies its own windows) and the cheapest once-a-second Xlib poller (ProgramBenchProbe). CPU comes
from /proc/<pid>/stat and the scheduler's per-thread counts; memory from /proc/<pid>/smaps_rollup, four ways: resident
(RSS), proportional (PSS), unique (USS: private clean and dirty) and anonymous. A start ends at the first paint of
the window's content, which both programs write down when TARNWICK_FIRST_PAINT_FILE names a file. Every row is
taken several times, interleaved with its reference, and prints its median with its spread (lowest-highest).
The article rows read one article that a loopback stand-in for the backend serves (named to the program with
--config), with the web helper's processes counted while the article shows and watched until they exit.

    bench/program-bench.py --build build [--quick]

Slow (a few minutes); not part of the test suite. Needs Xvfb and openbox (scripts/install-deps).
"""

import argparse
import http.server
import json
import os
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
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


MEMORY_KINDS = ("RSS", "PSS", "USS", "anon")


def memory_mb(pid):
    """The process's memory four ways, in MB, from /proc/<pid>/smaps_rollup: resident, proportional (shared
    pages divided among their users), unique (pages no other process maps) and anonymous (heap, stacks)."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                fields[parts[0][:-1]] = int(parts[1]) / 1024
    return {"RSS": fields.get("Rss", float("nan")), "PSS": fields.get("Pss", float("nan")),
            "USS": fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0),
            "anon": fields.get("Anonymous", float("nan"))}


def process_tree(pid):
    """`pid` and every process below it: the web helper with the engine's own processes."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
                pass
    tree, pending = [], [pid]
    while pending:
        current = pending.pop()
        tree.append(current)
        pending += children.get(current, [])
    return tree


def helper_of(pid):
    """The running web helper (tarnwick-web) the program `pid` started, or None."""
    for child in process_tree(pid)[1:]:
        try:
            with open(f"/proc/{child}/comm") as f:
                if f.read().strip() == "tarnwick-web":
                    return child
        except FileNotFoundError:
            pass
    return None


def with_calendar_reader(pid):
    """The program's memory four ways with its calendar reader's (tarnwick-calendar-reader) added while one
    runs: the reader is the program's own cost moved to a process of its own, not a cost gone."""
    total = memory_mb(pid)
    for child in process_tree(pid)[1:]:
        try:
            with open(f"/proc/{child}/comm") as f:
                # The kernel keeps the first 15 characters of a program's name.
                if f.read().strip() != "tarnwick-calendar-reader"[:15]:
                    continue
            sample = memory_mb(child)
        except (FileNotFoundError, ProcessLookupError):
            continue
        for kind in MEMORY_KINDS:
            total[kind] += sample[kind]
    return total


def tree_memory_mb(pids):
    """USS, PSS and anonymous memory summed over several processes (RSS would count shared pages twice)."""
    total = {"USS": 0.0, "PSS": 0.0, "anon": 0.0}
    for pid in pids:
        try:
            sample = memory_mb(pid)
        except (FileNotFoundError, ProcessLookupError):
            continue
        for kind in total:
            total[kind] += sample[kind]
    return total


def spread(values, unit="", digits=1):
    """`median unit (lowest-highest, n runs)`: a verdict is read against its noise."""
    if not values:
        return "no runs"
    median = statistics.median(values)
    return (f"{median:.{digits}f}{unit} ({min(values):.{digits}f}-{max(values):.{digits}f}, "
            f"{len(values)} run{'s' if len(values) != 1 else ''})")


def memory_text(samples):
    """The four figures of several samples of memory_mb(), each as its median and spread."""
    return ", ".join(f"{kind} {spread([sample[kind] for sample in samples])}" for kind in MEMORY_KINDS) + " MB"


def median_of(samples, kind):
    return statistics.median(sample[kind] for sample in samples) if samples else float("nan")


def within(rows, base, factor):
    """Whether the medians of the goal's figures (USS and anonymous) of `rows` are at most `factor` times
    those of `base`; None without samples."""
    if not rows or not base:
        return None
    return all(median_of(rows, kind) <= factor * median_of(base, kind) for kind in ("USS", "anon"))


def against(rows, base):
    return "; ".join(f"{kind} {median_of(rows, kind) / median_of(base, kind):.2f}x"
                     for kind in ("USS", "anon")) if rows and base else "no figure"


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
    """Milliseconds per iteration of each run of each benchmark in Google Benchmark's JSON output, by name."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
    try:
        report = json.loads(output)
    except json.JSONDecodeError:
        return {}
    times = {}
    for entry in report.get("benchmarks", []):
        if entry.get("run_type", "iteration") != "iteration" or "real_time" not in entry:
            continue
        times.setdefault(entry.get("run_name", entry["name"]), []).append(
            entry["real_time"] * scale.get(entry.get("time_unit", "ns"), 1e-6))
    return times


# Every goal of the issue, in the order the summary lists them; a goal not measured is still listed.
GOAL_KNOCK = "CPU per blocked launch (knock panel)"
# How long the knock scene moves after a single knock (KnockScene::settlesAfter).
FLOOR_FRAMES_MS = 2200
GOAL_SESSION_CPU = "CPU, session running, window open on the Sessions page"
GOAL_HIDE = "blocked window mapped -> hidden (median / p90)"
GOAL_GUARD = "steady guarding cost, 20 windows, window closed"
GOAL_START = "cold start to the main window's first full paint (median)"
GOAL_MEMORY_TRAY = "memory in the tray, fresh (USS / anonymous)"
GOAL_MEMORY_OPEN = "memory with the window open on Sessions"
GOAL_MEMORY_PAGES = "memory after every page, closed to the tray (USS / anonymous)"
GOAL_MEMORY_ARTICLE_OPEN = "memory with an article open (program; web helper)"
GOAL_MEMORY_ARTICLE = "memory after an article, closed to the tray (USS / anonymous)"
GOAL_STORE_LOAD = "session store, 10,000 sessions: start-up load"
GOAL_STORE_YEAR = "session store, 10,000 sessions: year most-blocked totals"
GOAL_GARDEN = "CPU, window open on the Berries page, calm garden (program + X server)"
GOAL_QUIT = "quit as the window appears, start-up work still loading: SIGTERM to exit (median)"
# What --only can choose; the session, knock and guard rows share one start of the program, the memory,
# article, pages and garden rows make their own. "pages" tells which page keeps memory once the window is
# closed; "article" reads an article served by a loopback stand-in for the backend.
ROW_GROUPS = ("store", "start", "quit", "session", "knock", "memory", "article", "pages", "guard", "garden")
GOALS = {
    GOAL_KNOCK: "<= 2x the frame reference",
    GOAL_SESSION_CPU: "<= 0.1 CPU-s/min",
    GOAL_HIDE: "median <= 1.5x, p90 <= 2x floor p90",
    GOAL_GUARD: "<= 0.2x the poller",
    GOAL_START: "<= 2x",
    GOAL_MEMORY_TRAY: "<= 3x the minimal window's",
    GOAL_MEMORY_OPEN: "none (reported)",
    GOAL_MEMORY_PAGES: "<= 1.5x the fresh tray's",
    GOAL_MEMORY_ARTICLE_OPEN: "none (reported); the helper exits with the page",
    GOAL_MEMORY_ARTICLE: "<= 1.5x the fresh tray's",
    GOAL_STORE_LOAD: "<= 1 ms",
    GOAL_STORE_YEAR: "<= 5 ms, off the UI thread",
    GOAL_GARDEN: "<= 1 CPU-s/min",
    GOAL_QUIT: "<= 1 s",
}


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * share))]


class ArticleBackend:
    """A loopback stand-in for the hosted backend that lists one article and serves its page; every other
    request gets an empty answer. It counts how often the page was served, so a run knows the reader asked."""

    SLUG = "slow-breath"
    COLUMNS = "id,title,slug,date,category,read_time_minutes,img_url,title_localizations"

    def __init__(self):
        self.page_served = 0
        self.unexpected = []
        backend = self
        row = {"id": "6f1c64d3-31b1-47a9-9a5a-ae5012a54159", "title": "A slow breath", "slug": self.SLUG,
               "date": "2027-01-02T10:00:00+00:00", "category": "tips", "read_time_minutes": 3,
               "img_url": "", "title_localizations": {}}
        # Long enough that the reader scrolls, as a real article does.
        page = ("<h1>Breathe</h1><p>Breathe in slowly, then start the session.</p>"
                + "<p>One more quiet paragraph about keeping the phone in another room.</p>" * 60).encode()

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *_):
                pass

            def answer(self, status, body=b"", kind="application/json"):
                self.send_response(status)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_GET(self):
                address = urllib.parse.urlsplit(self.path)
                query = urllib.parse.parse_qs(address.query)
                if address.path == "/rest/v1/articles" and query.get("select") == [backend.COLUMNS]:
                    # No featured article: the list holds the one article, in the first row.
                    return self.answer(200, json.dumps([] if "is_featured" in query else [row]).encode())
                if address.path == f"/storage/v1/object/app-content/explore-articles/{backend.SLUG}/en/index.html":
                    backend.page_served += 1
                    return self.answer(200, page, "text/html")
                backend.unexpected.append(f"GET {address.path}")
                self.answer(404, b"{}")

            def do_POST(self):
                self.rfile.read(int(self.headers.get("Content-Length", 0)))
                if not self.path.startswith("/rest/v1/rpc/log_analytics_events"):
                    backend.unexpected.append(f"POST {self.path}")
                self.answer(204)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def write_config(self, folder):
        """A configuration file naming this stand-in, for the program's --config."""
        path = os.path.join(folder, "article-backend.json")
        with open(path, "w") as f:
            json.dump({"SupabaseURL": f"http://127.0.0.1:{self.server.server_address[1]}",
                       "SupabaseKey": "bench-public-key"}, f)
        return path

    def close(self):
        self.server.shutdown()
        self.server.server_close()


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
        self.program = os.path.join(build, "bin", "tarnwick")
        self.minimal = os.path.join(build, "bench", "ProgramBenchMinimalWindow")
        self.probe = os.path.join(build, "bench", "ProgramBenchProbe")
        for path in (self.program, self.minimal, self.probe):
            if not os.access(path, os.X_OK):
                sys.exit(f"program-bench: {path} is missing; build with -DTARNWICK_BUILD_BENCHMARKS=ON")
        # The program runs on its local store alone: no backend, so a signed-out start shows no Sign In
        # popup. Only a configuration file beside it would name one (--config always does: the article rows
        # name their stand-in so).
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

    def start_and_wait_painted(self, command):
        """Starts `command` and answers (process, milliseconds until its window was mapped, milliseconds until
        the first paint of its content was on the screen), each None when not seen."""
        mark = os.path.join(self.desktop.root, f"first-paint-{uuid.uuid4().hex}")
        env = dict(self.desktop.env, TARNWICK_FIRST_PAINT_FILE=mark)
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seen = subprocess.run([self.probe, "wait-window", str(process.pid)], env=env, text=True,
                              capture_output=True, timeout=40).stdout.strip()
        mapped = (float(seen) - started) * 1000 if seen else None
        painted = None
        deadline = time.monotonic() + 30
        while painted is None and time.monotonic() < deadline and process.poll() is None:
            try:
                with open(mark) as f:
                    text = f.read().strip()
                if text:
                    painted = (float(text) - started) * 1000
                    continue
            except FileNotFoundError:
                pass
            time.sleep(0.02)
        return process, mapped, painted

    def start_program(self):
        return self.start_and_wait_mapped([self.program])

    def start_in_tray(self):
        """The program started without a window, as the keeper starts it after a log-in; answers once its
        start-up work has settled."""
        process = subprocess.Popen([self.program, "--background"], env=self.desktop.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The store is opened and the session enforced within a second; Qt's idle pool workers end 3 s later.
        time.sleep(6)
        return process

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

    # More than the sidebar lists: a Down past its last row stays there.
    SIDEBAR_ROWS = 12

    def show_sidebar_page(self, pid, index):
        """The sidebar's `index`th page (0: the first), chosen as a user would: a click on the first row, then
        Down and Return. Answers whether the input reached the window."""
        x, y = self.SIDEBAR_FIRST_ROW
        steps = [("click", pid, x, y)]
        if index:
            steps.append(("keys", *(["Down"] * index), "Return"))
        steps.append(("pointer-away", pid))
        return all(subprocess.run([self.probe, *map(str, step)], env=self.desktop.env,
                                  timeout=20).returncode == 0 for step in steps)

    def show_settings_page(self):
        return subprocess.run([self.probe, "keys", "Control_L+comma"], env=self.desktop.env,
                              timeout=20).returncode == 0

    def close_to_tray(self, pid):
        """Closes the window as its close button would and waits for the program to settle in the tray."""
        self.run_probe("close-windows", pid)
        time.sleep(5)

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
        """Exec to the first paint of the window's content, each start of the program right after one of the
        minimal window."""
        runs = 3 if self.quick else 7
        minimal, program, minimal_mapped, program_mapped = [], [], [], []
        for _ in range(runs):
            process, mapped, painted = self.start_and_wait_painted([self.minimal])
            self.stop(process)
            if painted and mapped:
                minimal.append(painted)
                minimal_mapped.append(mapped)
            process, mapped, painted = self.start_and_wait_painted([self.program])
            self.stop(process)
            if painted and mapped:
                program.append(painted)
                program_mapped.append(mapped)
        if not minimal or not program:
            self.row(GOAL_START, f"no first paint seen ({len(program)} of the program's, {len(minimal)} of "
                     "the minimal window's)", "", GOALS[GOAL_START], None)
            return
        m, p = statistics.median(minimal), statistics.median(program)
        ratios = [b / a for a, b in zip(minimal, program)]
        self.row(GOAL_START, f"{spread(program, ' ms')}, {spread(ratios, 'x', 2)} the minimal window's; "
                 f"mapped at {spread(program_mapped, ' ms')}",
                 f"minimal Qt window {spread(minimal, ' ms')}, mapped at {spread(minimal_mapped, ' ms')}",
                 "<= 2x", p <= 2 * m)

    def quit_row(self):
        """SIGTERM as soon as the window is mapped, while the start-up work may still be loading, to the
        process's end; each quit of the program right after one of the minimal window."""
        runs = 3 if self.quick else 7
        minimal, program = [], []
        for _ in range(runs):
            for command, into in ((self.minimal, minimal), (self.program, program)):
                process, mapped = self.start_and_wait_mapped([command])
                if mapped is None:
                    self.stop(process)
                    continue
                asked = time.monotonic()
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(30)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
                    continue
                into.append((time.monotonic() - asked) * 1000)
        if not program:
            self.row(GOAL_QUIT, "no quit seen", "", GOALS[GOAL_QUIT], None)
            return
        self.row(GOAL_QUIT, spread(program, " ms"),
                 f"minimal Qt window {spread(minimal, ' ms')}" if minimal else "",
                 GOALS[GOAL_QUIT], statistics.median(program) <= 1000)

    def run(self):
        # The store's figures come from its own benchmark and need no desktop: taken first, so an
        # early stop below still reports them.
        if "store" in self.only:
            self.store_rows()
        if not self.only & {"start", "quit", "session", "knock", "memory", "article", "pages", "guard", "garden"}:
            return
        # Every row measures a program in daily use: onboarding done and a session running.
        if not self.seed_running_session():
            print("program-bench: the program's store was not found; the program's rows are skipped")
            return
        if "start" in self.only:
            self.cold_start()
        if "quit" in self.only:
            self.quit_row()
        if "memory" in self.only:
            self.memory_rows()
        if "article" in self.only:
            self.article_rows()
        if "pages" in self.only:
            self.page_rows()
        if "garden" in self.only:
            self.garden_row()
        if not self.only & {"session", "knock", "guard"}:
            return
        minimal, _ = self.start_and_wait_mapped([self.minimal])
        time.sleep(2)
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
        if "guard" in self.only:
            # The guarding cost is the one of a window closed to the tray.
            self.close_to_tray(program.pid)
            self.guard_row(program)
        self.stop(program)
        self.stop(minimal)

    def memory_rows(self):
        """The program's memory beside the minimal window's, in the same run: in the tray fresh, with the
        window open, after every page was shown and the window closed to the tray (an article: article_rows)."""
        runs = 2 if self.quick else 3
        samples = {"minimal": [], "tray": [], "open": [], "pages": []}
        for _ in range(runs):
            minimal, _ = self.start_and_wait_mapped([self.minimal])
            program = self.start_in_tray()
            # Taken together: the pages of Qt's libraries that both map count as shared in both.
            samples["tray"].append(memory_mb(program.pid))
            samples["minimal"].append(memory_mb(minimal.pid))
            self.stop(program)
            program, ms = self.start_program()
            if ms is not None and self.show_sessions_page(program.pid):
                time.sleep(3)
                samples["open"].append(with_calendar_reader(program.pid))
                for index in range(1, self.SIDEBAR_ROWS):
                    self.show_sidebar_page(program.pid, index)
                    time.sleep(1.5)
                self.show_settings_page()
                time.sleep(1.5)
                self.close_to_tray(program.pid)
                samples["pages"].append(with_calendar_reader(program.pid))
            self.stop(program)
            self.stop(minimal)
        minimal, tray = samples["minimal"], samples["tray"]
        reference = f"minimal Qt window {memory_text(minimal)}"
        self.row(GOAL_MEMORY_TRAY, f"{memory_text(tray)}; {against(tray, minimal)} the minimal window's",
                 reference, GOALS[GOAL_MEMORY_TRAY], within(tray, minimal, 3))
        opened = samples["open"]
        self.row(GOAL_MEMORY_OPEN, f"{memory_text(opened)}" if opened else "the Sessions page was not reached",
                 reference, GOALS[GOAL_MEMORY_OPEN], None)
        pages = samples["pages"]
        self.row(GOAL_MEMORY_PAGES, f"{memory_text(pages)}; {against(pages, tray)} the fresh tray's"
                 if pages else "the pages were not reached", f"fresh tray {memory_text(tray)}",
                 GOALS[GOAL_MEMORY_PAGES], within(pages, tray, 1.5))

    # The Articles page's row in the sidebar, counted from Home; the list's first article in the window's
    # own coordinates, below the page's header, its filters and the list's title (no featured article).
    ARTICLES_ROWS_BELOW_HOME = 4
    FIRST_ARTICLE = (607, 251)

    def article_run(self, backend, config, read=True):
        """One start in the tray with the stand-in backend, its window opened from the tray on the Articles
        page, the article read (unless not `read`) and the window closed to the tray again. Answers a dict of
        samples, or a string saying where it stopped."""
        program = subprocess.Popen([self.program, "--background", "--config", config], env=self.desktop.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(6)
            result = {"fresh": memory_mb(program.pid)}
            # A second start hands over to the program in the tray, which opens its window.
            subprocess.run([self.program, "--config", config], env=self.desktop.env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not self.run_probe("wait-window", program.pid, timeout=40).strip():
                return "the window did not open from the tray"
            time.sleep(2)
            # Signed out with a backend, the window first asks to sign in: put away as its Back would.
            self.run_probe("keys", "Escape")
            served = backend.page_served
            if not self.show_sidebar_page(program.pid, self.ARTICLES_ROWS_BELOW_HOME):
                return "the Articles page was not reached"
            time.sleep(2)
            if not read:
                self.close_to_tray(program.pid)
                result["after"] = memory_mb(program.pid)
                return result
            self.run_probe("click", program.pid, *self.FIRST_ARTICLE)
            helper, deadline = None, time.monotonic() + 30
            while (helper is None or backend.page_served == served) and time.monotonic() < deadline:
                time.sleep(0.2)
                helper = helper_of(program.pid)
            if helper is None or backend.page_served == served:
                return "the article did not open (no page asked for, or no web helper)"
            # The page loads, is laid out and measured, and the reader grows to it.
            time.sleep(5)
            self.run_probe("pointer-away", program.pid)
            engine = process_tree(helper)
            result["open"] = memory_mb(program.pid)
            result["helper"] = tree_memory_mb(engine)
            result["processes"] = len(engine)
            self.run_probe("close-windows", program.pid)
            closed = time.monotonic()
            while any(os.path.exists(f"/proc/{pid}") for pid in engine) and time.monotonic() < closed + 15:
                time.sleep(0.05)
            left = [pid for pid in engine if os.path.exists(f"/proc/{pid}")]
            if left:
                return f"{len(left)} of the web helper's {len(engine)} processes outlived the page"
            result["gone"] = time.monotonic() - closed
            # Settled as after any close to the tray.
            time.sleep(max(0.0, closed + 5 - time.monotonic()))
            result["after"] = memory_mb(program.pid)
            return result
        finally:
            self.stop(program)

    def article_rows(self):
        """The program in the tray before, with and after an article read through a stand-in backend, and
        the web helper's processes while the article shows."""
        backend = ArticleBackend()
        config = backend.write_config(self.desktop.root)
        runs, failures = (2 if self.quick else 3), []
        samples = {"fresh": [], "open": [], "helper": [], "after": [], "gone": [], "processes": []}
        # Each run is followed by one that shows the Articles page but reads nothing: what the window alone
        # leaves in the tray, under the same load.
        unread = []
        try:
            for _ in range(runs):
                result = self.article_run(backend, config)
                if isinstance(result, str):
                    failures.append(result)
                else:
                    for kind, value in result.items():
                        samples[kind].append(value)
                result = self.article_run(backend, config, read=False)
                if not isinstance(result, str):
                    unread.append(result["after"])
        finally:
            backend.close()
        fresh, after = samples["fresh"], samples["after"]
        stopped = f"; {len(failures)} run(s) stopped: {'; '.join(sorted(set(failures)))}" if failures else ""
        if backend.unexpected:
            stopped += f"; unexpected requests: {', '.join(sorted(set(backend.unexpected)))}"
        if not after:
            for what in (GOAL_MEMORY_ARTICLE_OPEN, GOAL_MEMORY_ARTICLE):
                self.row(what, f"no article was read{stopped}", "", GOALS[what], None)
            return
        helper = samples["helper"]
        helper_text = ", ".join(f"{kind} {spread([sample[kind] for sample in helper])}"
                                for kind in ("USS", "PSS", "anon"))
        self.row(GOAL_MEMORY_ARTICLE_OPEN,
                 f"program {memory_text(samples['open'])}; web helper with the engine's "
                 f"{int(statistics.median(samples['processes']))} processes {helper_text} MB; every one of "
                 f"them exited {spread(samples['gone'], ' s', 2)} after the window closed{stopped}",
                 f"fresh tray with the stand-in backend {memory_text(fresh)}", GOALS[GOAL_MEMORY_ARTICLE_OPEN],
                 None)
        self.row(GOAL_MEMORY_ARTICLE,
                 f"{memory_text(after)}; {against(after, fresh)} the fresh tray's of the same start{stopped}",
                 f"fresh tray with the stand-in backend {memory_text(fresh)}; the Articles page shown but "
                 f"nothing read, then closed to the tray: {memory_text(unread)}, {against(unread, fresh)}",
                 GOALS[GOAL_MEMORY_ARTICLE],
                 within(after, fresh, 1.5))

    def page_rows(self):
        """What each page leaves in memory once the window closes to the tray: each page shown alone in a
        start of its own, against starts that show only the first page."""
        def closed_after(show):
            program, ms = self.start_program()
            sample = None
            if ms is not None:
                time.sleep(2)
                if show(program.pid):
                    time.sleep(2)
                    self.close_to_tray(program.pid)
                    sample = memory_mb(program.pid)
            self.stop(program)
            return sample

        runs = 2 if self.quick else 3
        base = [sample for sample in (closed_after(lambda pid: self.show_sidebar_page(pid, 0))
                                      for _ in range(runs)) if sample]
        if not base:
            self.row("memory kept by each page", "no window seen", "", "none (reported)", None)
            return
        pages = [(f"sidebar row {index + 1}", lambda pid, index=index: self.show_sidebar_page(pid, index))
                 for index in range(1, self.SIDEBAR_ROWS)]
        pages.append(("settings", lambda pid: self.show_sidebar_page(pid, 0) and self.show_settings_page()))
        kept = []
        for name, show in pages:
            sample = closed_after(show)
            if sample:
                kept.append(f"{name} {sample['anon'] - median_of(base, 'anon'):+.1f} anon "
                            f"({sample['USS'] - median_of(base, 'USS'):+.1f} USS)")
        self.row("memory kept by each page once closed to the tray (MB above the first page's)",
                 "; ".join(kept), f"first page only, closed: {memory_text(base)}", "none (reported)", None)

    def session_row(self, program, minimal):
        if not self.show_sessions_page(program.pid):
            print("program-bench: the Sessions page could not be reached; its row is skipped")
            return
        time.sleep(3)
        # Windows of the program, each followed by one of the minimal window.
        windows, measure = (2, 5) if self.quick else (3, 10)
        costs, woken, minimal_costs = [], [], []
        for _ in range(windows):
            cpu, rate = self.cpu_over(program.pid, measure)
            costs.append(cpu * 60 / measure)
            woken.append(rate)
            minimal_costs.append(self.cpu_over(minimal.pid, 5)[0] * 12)
        per_minute = statistics.median(costs)
        self.row(GOAL_SESSION_CPU, f"{spread(costs, ' CPU-s/min', 4)}, {spread(woken, ' wake-ups/s')}",
                 f"minimal Qt window {spread(minimal_costs, ' CPU-s/min', 4)}",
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

        def summary(costs):
            totals = [program + xserver for program, xserver, _ in costs]
            programs = [program for program, _, _ in costs]
            servers = [xserver for _, xserver, _ in costs]
            woken = [w for _, _, w in costs]
            return (statistics.median(totals),
                    f"{statistics.median(totals):.3f} CPU-s/min ({min(totals):.3f}-{max(totals):.3f}; "
                    f"program {statistics.median(programs):.3f}, X server {statistics.median(servers):.3f}), "
                    f"{statistics.median(woken):.1f} wake-ups/s, median of {len(costs)}")

        total, measured = summary(full)
        _, reference = summary(reduced)
        self.row(GOAL_GARDEN, measured, f"the same page under reduced motion {reference}",
                 GOALS[GOAL_GARDEN], total <= 1)

    def frame_floor(self, runs=1):
        """CPU seconds of each of `runs` starts of the minimal window repainting a prepared 820x430 picture on
        every display frame for as long as a knock plays: the least a scene that moves as a whole can cost."""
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
        return costs

    def knock_rows(self, program):
        # CPU per blocked launch: each launch alone, its knock panel played to the end, as when a user opens
        # a blocked app once. Launches in quick succession share one panel, which counts them.
        # Each launch is followed by one run of the frame reference.
        knocks, floors = [], []
        for _ in range(3 if self.quick else 7):
            # The process's own count: it keeps the time of the pool's workers that end within the knock.
            before = cpu_seconds(program.pid)
            self.run_probe("map", "benchblocked", 1)
            time.sleep(4.5)
            knocks.append(cpu_seconds(program.pid) - before)
            floors += self.frame_floor()
        knock_cpu = statistics.median(knocks)
        ratios = [k / f for k, f in zip(knocks, floors) if f > 0]
        self.row(GOAL_KNOCK, f"{spread(knocks, ' CPU-s', 3)} per launch alone; "
                 f"{spread(ratios, 'x', 2)} the frame reference",
                 f"a window of the panel's size repainting one prepared picture each display frame for "
                 f"the scene's {FLOOR_FRAMES_MS / 1000:.1f} s: {spread(floors, ' CPU-s', 3)}",
                 "<= 2x the frame reference",
                 statistics.median(ratios) <= 2 if ratios else None)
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
            hl, fl = percentile(hidden, 0.1) / 1000, percentile(floor, 0.1) / 1000
            self.row(GOAL_HIDE,
                     f"{hm:.2f} / {hp:.2f} ms (p10 {hl:.2f}, {len(hidden)} launches, {missed} missed)",
                     f"window manager floor {fm:.2f} / {fp:.2f} ms (p10 {fl:.2f}, {len(floor)} launches)",
                     "median <= 1.5x, p90 <= 2x floor p90", hm <= 1.5 * fm and hp <= 2 * fp)
        else:
            self.row(GOAL_HIDE, f"{missed} never hidden", f"floor: {len(floor)} seen", "median <= 1.5x", None)

    def guard_row(self, program):
        # Guarding with 20 ordinary windows and nothing to block, against the cheapest poller, in windows of
        # time measured side by side.
        holder = subprocess.Popen([self.probe, "hold", "benchother", "20"], env=self.desktop.env)
        poller = subprocess.Popen([self.probe, "poll"], env=self.desktop.env)
        time.sleep(2)
        windows, guard = (2, 10) if self.quick else (3, 20)
        guarding, polling = [], []
        for _ in range(windows):
            # Both sides cost a few milliseconds a minute: counted by the scheduler, not in ticks.
            p0, q0 = thread_cpu_ns(program.pid), thread_cpu_ns(poller.pid)
            time.sleep(guard)
            guarding.append(cpu_seconds_between(p0, thread_cpu_ns(program.pid)) * 60 / guard)
            polling.append(cpu_seconds_between(q0, thread_cpu_ns(poller.pid)) * 60 / guard)
        for process in (holder, poller):
            process.terminate()
            process.wait(5)
        ratios = [g / p for g, p in zip(guarding, polling) if p > 0]
        self.row(GOAL_GUARD,
                 f"{spread(guarding, ' CPU-s/min', 4)}, {spread(ratios, 'x', 2)} the poller",
                 f"1 s Xlib poller {spread(polling, ' CPU-s/min', 4)}",
                 "<= 0.2x the poller", statistics.median(ratios) <= 0.2 if ratios else None)

    def store_rows(self):
        load_goal, year_goal = "<= 1 ms", "<= 5 ms, off the UI thread"
        store_bench = os.path.join(self.build, "bench", "SessionStoreBench")
        if not os.access(store_bench, os.X_OK):
            for what, goal in ((GOAL_STORE_LOAD, load_goal), (GOAL_STORE_YEAR, year_goal)):
                self.row(what, "no SessionStoreBench in this build", "", goal, None)
            return
        try:
            times = store_bench_times(subprocess.run(
                [store_bench, "--benchmark_format=json", "--benchmark_min_time=0.2",
                 f"--benchmark_repetitions={3 if self.quick else 5}"], text=True,
                capture_output=True, timeout=600).stdout)
        except subprocess.TimeoutExpired:
            times = {}
        def median(name):
            return statistics.median(times[name]) if times.get(name) else None

        load, load_plain = median("BM_StartUpLoad/indexes:1"), median("BM_StartUpLoad/indexes:0")
        self.row(GOAL_STORE_LOAD, spread(times["BM_StartUpLoad/indexes:1"], " ms", 3) if load is not None
                 else "no figure in the output",
                 f"without indexes {spread(times['BM_StartUpLoad/indexes:0'], ' ms', 3)}"
                 if load_plain is not None else "", load_goal, load <= 1 if load is not None else None)
        year, first, old = (median("BM_YearTotals/indexes:1"), median("BM_YearTotalsFirstRead"),
                            median("BM_YearTotalsFromRecords"))
        reference = ", ".join(part for part in (
            f"first read on the worker {spread(times['BM_YearTotalsFirstRead'], ' ms', 2)}"
            if first is not None else "",
            f"every record on the calling thread {spread(times['BM_YearTotalsFromRecords'], ' ms', 2)}"
            if old is not None else "") if part)
        self.row(GOAL_STORE_YEAR, f"{spread(times['BM_YearTotals/indexes:1'], ' ms', 2)} on the store's read "
                 "worker" if year is not None else "no figure in the output", reference, year_goal,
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
