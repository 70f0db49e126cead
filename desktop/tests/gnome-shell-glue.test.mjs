// The GNOME Shell side of the extension (its window and bus glue) against stand-ins for the shell's
// modules, in both formats scripts/run installs: modules for GNOME Shell 45 and later, and the legacy
// scripts older shells load.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

const uuid = 'desktop-bridge@tarnwick.app';
const root = fileURLToPath(new URL('../..', import.meta.url));

function install(major) {
    const extensions = mkdtempSync(join(tmpdir(), 'tarnwick-extensions-'));
    execFileSync('bash', ['-c', 'source "$1/scripts/gnome-extension.sh" && install_gnome_extension "$1" "$2" "$3"',
        'install', root, extensions, String(major)]);
    return join(extensions, uuid);
}

// A shell with two windows (one of them a panel) and a bus that records the bridge calls.
function fakeShell() {
    const handlers = new Map();
    let nextHandler = 1;
    const connectable = target => {
        target.connect = (signal, fn) => {
            handlers.set(nextHandler, {target, signal, fn});
            return nextHandler++;
        };
        target.disconnect = id => handlers.delete(id);
        return target;
    };
    const emit = (target, signal, ...args) => {
        for (const h of [...handlers.values()]) {
            if (h.target === target && h.signal === signal)
                h.fn(target, ...args);
        }
    };
    const Meta = {WindowType: {NORMAL: 0, DOCK: 1}};
    const log = [];
    const window = (id, type, wmClass) => connectable({
        id, type, wmClass, title: `${wmClass} window`, minimized: false,
        get_window_type() { return this.type; }, is_skip_taskbar: () => false,
        get_id() { return this.id; }, get_title() { return this.title; },
        get_gtk_application_id: () => null, get_wm_class() { return this.wmClass; },
        minimize() { log.push(['minimize', this.id]); }, unminimize() { log.push(['unminimize', this.id]); },
        delete(time) { log.push(['delete', this.id, time]); },
    });
    const editor = window(7, Meta.WindowType.NORMAL, 'gedit');
    const panel = window(8, Meta.WindowType.DOCK, 'panel');
    const tool = window(9, Meta.WindowType.NORMAL, 'pixeltool');
    const display = connectable({focus_window: editor, list_all_windows: () => [editor, panel, tool]});
    const global = {display, get_current_time: () => 1234};
    const Shell = {WindowTracker: {get_default: () => ({
        get_window_app: w => ({get_id: () => (w.wmClass === 'gedit' ? 'org.gnome.gedit.desktop' : `window:${w.id}`)}),
    })}};
    const Main = {activateWindow: w => log.push(['activate', w.id])};
    const calls = [];
    const Gio = {DBusCallFlags: {NO_AUTO_START: 1}, DBus: {session: {call: (...args) => calls.push(args)}}};
    const GLib = {
        Variant: class { constructor(signature, values) { this.signature = signature; this.values = values; } },
        PRIORITY_DEFAULT: 0, SOURCE_REMOVE: false,
        timeout_add: () => 1, source_remove: () => {},
    };
    const bridgeCalls = () => calls.map(([name, path, iface, method, params]) => {
        assert.deepEqual([name, path, iface],
            ['app.tarnwick.DesktopBridge', '/app/tarnwick/DesktopBridge', 'app.tarnwick.DesktopBridge1']);
        return params ? [method, params.signature, ...params.values] : [method];
    });
    const answerPoll = requests => {
        const poll = calls.filter(c => c[3] === 'NextRequests').at(-1);
        const done = poll.at(-1);
        done({call_finish: () => ({deepUnpack: () => [requests]})}, null);
    };
    return {modules: {Gio, GLib, Meta, Shell, Main, global}, editor, panel, display, emit, log, bridgeCalls,
        answerPoll, handlers};
}

function exercise(shell, enable, disable) {
    enable();
    assert.deepEqual(shell.bridgeCalls(), [
        ['Reset'],
        ['WindowAdded', '(sssb)', '7', 'org.gnome.gedit.desktop', 'gedit window', false],
        ['WindowAdded', '(sssb)', '9', 'pixeltool', 'pixeltool window', false],
        ['WindowActivated', '(s)', '7'],
        ['NextRequests'],
    ]);
    shell.editor.title = 'notes';
    shell.emit(shell.editor, 'notify::title');
    shell.answerPoll(['minimise 7', 'activate 7', 'close 7']);
    assert.deepEqual(shell.log, [['minimize', 7], ['unminimize', 7], ['activate', 7], ['delete', 7, 1234]]);
    shell.emit(shell.editor, 'unmanaged');
    assert.deepEqual(shell.bridgeCalls().slice(5),
        [['WindowTitleChanged', '(ss)', '7', 'notes'], ['NextRequests'], ['WindowRemoved', '(s)', '7']]);
    disable();
    assert.equal(shell.handlers.size, 0, 'every signal handler is disconnected');
}

test('GNOME Shell 45 and later: the modules installed as they are', async () => {
    const folder = install(46);
    assert.equal(readFileSync(join(folder, 'extension.js'), 'utf8'),
        readFileSync(join(root, 'desktop/gnome-shell', uuid, 'extension.js'), 'utf8'));
    const bridge = await import(join(folder, 'bridge.js'));
    const shell = fakeShell();
    let client;
    exercise(shell, () => {
        client = new bridge.DesktopBridgeClient(bridge.shellDesktop(shell.modules), bridge.sessionBridge(shell.modules));
        client.start();
    }, () => client.stop());
});

test('GNOME Shell before 45: legacy scripts over the same bridge', () => {
    const folder = install(43);
    const bridge = vm.createContext({});
    vm.runInContext(readFileSync(join(folder, 'bridge.js'), 'utf8'), bridge);
    assert.equal(typeof bridge.DesktopBridgeClient, 'function');
    assert.equal(bridge.pollTimeoutMs, 30000);

    const shell = fakeShell();
    const {Gio, GLib, Meta, Shell, Main, global} = shell.modules;
    const extension = vm.createContext({
        global,
        imports: {
            gi: {Gio, GLib, Meta, Shell},
            ui: {main: Main},
            misc: {extensionUtils: {getCurrentExtension: () => ({imports: {bridge}})}},
        },
    });
    vm.runInContext(readFileSync(join(folder, 'extension.js'), 'utf8'), extension);
    const instance = vm.runInContext('init()', extension);
    exercise(shell, () => instance.enable(), () => instance.disable());
});
