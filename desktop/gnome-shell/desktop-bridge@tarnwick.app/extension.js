// Reports GNOME Shell's windows to Tarnwick and carries out its requests (see bridge.js).
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

import {DesktopBridgeClient, pollTimeoutMs} from './bridge.js';

function isReported(window) {
    return window.get_window_type() === Meta.WindowType.NORMAL && !window.is_skip_taskbar();
}

const shellDesktop = {
    windows: () => global.display.list_all_windows().filter(isReported),
    activeWindow: () => global.display.focus_window,
    idOf: window => String(window.get_id()),
    appIdOf: window => {
        const app = Shell.WindowTracker.get_default().get_window_app(window);
        return (app && app.get_id()) || window.get_gtk_application_id() || window.get_wm_class() || '';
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
    activate: window => Main.activateWindow(window),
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

const sessionBridge = {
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

export default class DesktopBridgeExtension extends Extension {
    enable() {
        this._client = new DesktopBridgeClient(shellDesktop, sessionBridge);
        this._client.start();
    }

    disable() {
        this._client?.stop();
        this._client = null;
    }
}
