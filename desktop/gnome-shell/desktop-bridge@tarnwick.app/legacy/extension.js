// Reports GNOME Shell's windows to Tarnwick and carries out its requests (see bridge.js), for GNOME
// Shell 42 to 44, which load extensions as scripts rather than modules.
'use strict';

const {Gio, GLib, Meta, Shell} = imports.gi;
const Main = imports.ui.main;
const Bridge = imports.misc.extensionUtils.getCurrentExtension().imports.bridge;

class DesktopBridgeExtension {
    enable() {
        this._client = new Bridge.DesktopBridgeClient(
            Bridge.shellDesktop({GLib, Meta, Shell, Main, global}), Bridge.sessionBridge({Gio, GLib}));
        this._client.start();
    }

    disable() {
        if (this._client)
            this._client.stop();
        this._client = null;
    }
}

function init() {
    return new DesktopBridgeExtension();
}
