// Speaks Tarnwick's desktop bridge (app.tarnwick.DesktopBridge1) for a window system given from
// outside, so the same code runs inside GNOME Shell and under a test's stand-ins. Written as a module;
// scripts/run turns its exports into a legacy script's globals for GNOME Shell before 45.
//
// desktop: windows(), activeWindow(), idOf(w), appIdOf(w), titleOf(w), isMinimised(w),
//          watchWindow(w, {titleChanged, minimisedChanged, removed}) -> stop function,
//          watchDesktop({windowAdded, activeChanged}) -> stop function,
//          minimise(w), unminimise(w), close(w), activate(w), later(ms, fn) -> stop function
// bus:     call(method, signature, args, done(error, result)) on the bridge

// The bridge answers a poll within about 20 seconds.
export const pollTimeoutMs = 30000;
const retryMs = 5000;

export class DesktopBridgeClient {
    constructor(desktop, bus) {
        this._desktop = desktop;
        this._bus = bus;
        this._tracked = new Map();
        this._stops = [];
        this._running = false;
        this._retry = null;
    }

    start() {
        this._running = true;
        this._report('Reset', '', []);
        for (const window of this._desktop.windows())
            this._add(window);
        this._activated(this._desktop.activeWindow());
        this._stops.push(this._desktop.watchDesktop({
            windowAdded: window => this._add(window),
            activeChanged: window => this._activated(window),
        }));
        this._poll();
    }

    stop() {
        this._running = false;
        this._retry?.();
        this._retry = null;
        for (const stop of this._stops.splice(0))
            stop();
        for (const entry of this._tracked.values())
            entry.stop();
        this._tracked.clear();
    }

    _report(method, signature, args) {
        if (this._running)
            this._bus.call(method, signature, args, () => {});
    }

    _add(window) {
        if (!window)
            return;
        const id = this._desktop.idOf(window);
        if (this._tracked.has(id))
            return;
        const entry = {window, stop: () => {}};
        this._tracked.set(id, entry);
        this._report('WindowAdded', '(sssb)', [id, this._desktop.appIdOf(window),
            this._desktop.titleOf(window), this._desktop.isMinimised(window)]);
        entry.stop = this._desktop.watchWindow(window, {
            titleChanged: () => this._report('WindowTitleChanged', '(ss)', [id, this._desktop.titleOf(window)]),
            minimisedChanged: () => this._report('WindowMinimisedChanged', '(sb)',
                [id, this._desktop.isMinimised(window)]),
            removed: () => {
                entry.stop();
                this._tracked.delete(id);
                this._report('WindowRemoved', '(s)', [id]);
            },
        });
    }

    _activated(window) {
        const id = window ? this._desktop.idOf(window) : '';
        this._report('WindowActivated', '(s)', [this._tracked.has(id) ? id : '']);
    }

    _carryOut(request) {
        const space = request.indexOf(' ');
        const entry = space < 0 ? undefined : this._tracked.get(request.slice(space + 1));
        if (!entry)
            return;
        const action = request.slice(0, space);
        if (action === 'minimise')
            this._desktop.minimise(entry.window);
        else if (action === 'unminimise')
            this._desktop.unminimise(entry.window);
        else if (action === 'close')
            this._desktop.close(entry.window);
        else if (action === 'activate')
            this._desktop.activate(entry.window);
    }

    _poll() {
        if (!this._running)
            return;
        this._bus.call('NextRequests', '', [], (error, requests) => {
            if (!this._running)
                return;
            if (error) {
                // The program is not running (yet): ask again a little later.
                this._retry = this._desktop.later(retryMs, () => {
                    this._retry = null;
                    this._poll();
                });
                return;
            }
            for (const request of requests || [])
                this._carryOut(request);
            this._poll();
        });
    }
}

// GNOME Shell's side of the two, over the shell's own modules (passed in, as each extension format
// reaches them its own way).
export function shellDesktop({GLib, Meta, Shell, Main, global}) {
    const isReported = window =>
        window.get_window_type() === Meta.WindowType.NORMAL && !window.is_skip_taskbar();
    return {
        windows: () => global.display.list_all_windows().filter(isReported),
        activeWindow: () => global.display.focus_window,
        idOf: window => String(window.get_id()),
        appIdOf: window => {
            // The shell names a window it matches to no desktop entry "window:N"; its own id says more.
            const app = Shell.WindowTracker.get_default().get_window_app(window);
            const id = app ? app.get_id() : '';
            return (id && !id.startsWith('window:') ? id : '') || window.get_gtk_application_id()
                || window.get_wm_class() || '';
        },
        titleOf: window => window.get_title() || '',
        isMinimised: window => window.minimized,
        watchWindow: (window, on) => {
            const ids = [
                window.connect('notify::title', on.titleChanged),
                window.connect('notify::minimized', on.minimisedChanged),
                window.connect('unmanaged', on.removed),
            ];
            return () => ids.forEach(id => window.disconnect(id));
        },
        watchDesktop: on => {
            const created = global.display.connect('window-created', (_display, window) => {
                if (isReported(window))
                    on.windowAdded(window);
            });
            const focus = global.display.connect('notify::focus-window',
                () => on.activeChanged(global.display.focus_window));
            return () => {
                global.display.disconnect(created);
                global.display.disconnect(focus);
            };
        },
        minimise: window => window.minimize(),
        unminimise: window => window.unminimize(),
        close: window => window.delete(global.get_current_time()),
        activate: window => {
            window.unminimize();
            Main.activateWindow(window);
        },
        later: (ms, fn) => {
            let pending = true;
            const id = GLib.timeout_add(GLib.PRIORITY_DEFAULT, ms, () => {
                pending = false;
                fn();
                return GLib.SOURCE_REMOVE;
            });
            return () => {
                if (pending)
                    GLib.source_remove(id);
            };
        },
    };
}

export function sessionBridge({Gio, GLib}) {
    return {
        call: (method, signature, args, done) => {
            Gio.DBus.session.call('app.tarnwick.DesktopBridge', '/app/tarnwick/DesktopBridge',
                'app.tarnwick.DesktopBridge1', method, signature ? new GLib.Variant(signature, args) : null,
                null, Gio.DBusCallFlags.NO_AUTO_START, pollTimeoutMs, null, (connection, result) => {
                    try {
                        const reply = connection.call_finish(result).deepUnpack();
                        done(null, reply.length > 0 ? reply[0] : undefined);
                    } catch (error) {
                        done(error);
                    }
                });
        },
    };
}
