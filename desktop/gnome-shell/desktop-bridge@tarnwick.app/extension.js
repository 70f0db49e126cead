// Reports GNOME Shell's windows to Tarnwick and carries out its requests (see bridge.js).
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

import {DesktopBridgeClient, sessionBridge, shellDesktop} from './bridge.js';

export default class DesktopBridgeExtension extends Extension {
    enable() {
        this._client = new DesktopBridgeClient(
            shellDesktop({GLib, Meta, Shell, Main, global}), sessionBridge({Gio, GLib}));
        this._client.start();
    }

    disable() {
        this._client?.stop();
        this._client = null;
    }
}
