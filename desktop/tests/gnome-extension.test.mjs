// Runs the GNOME Shell extension's bridge client against a stand-in desktop and bus, and checks that
// the extension's own files parse and name themselves consistently.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdtempSync, readFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

const uuid = 'desktop-bridge@tarnwick.app';
const folder = new URL(`../gnome-shell/${uuid}/`, import.meta.url);
const {DesktopBridgeClient} = await import(new URL('bridge.js', folder));

function fakeDesktop(windows, active) {
    const watchers = new Map();
    const log = [];
    let desktopWatch = null;
    const timers = [];
    return {
        log, watchers, timers,
        desktop: {
            windows: () => windows,
            activeWindow: () => active,
            idOf: w => w.id,
            appIdOf: w => w.app,
            titleOf: w => w.title,
            isMinimised: w => w.minimised,
            watchWindow: (w, on) => {
                watchers.set(w.id, on);
                return () => watchers.delete(w.id);
            },
            watchDesktop: on => {
                desktopWatch = on;
                return () => { desktopWatch = null; };
            },
            minimise: w => log.push(['minimise', w.id]),
            unminimise: w => log.push(['unminimise', w.id]),
            close: w => log.push(['close', w.id]),
            activate: w => log.push(['activate', w.id]),
            later: (ms, fn) => {
                const timer = {ms, fn, stopped: false};
                timers.push(timer);
                return () => { timer.stopped = true; };
            },
        },
        desktopWatch: () => desktopWatch,
    };
}

function fakeBus() {
    const calls = [];
    return {
        calls,
        bus: {call: (method, signature, args, done) => calls.push({method, signature, args, done})},
        reports: () => calls.filter(c => c.method !== 'NextRequests').map(c => [c.method, c.signature, ...c.args]),
        pending: () => calls.filter(c => c.method === 'NextRequests' && !c.answered),
        answer(error, requests) {
            const [poll] = this.pending();
            poll.answered = true;
            poll.done(error, requests);
        },
    };
}

test('the extension files parse and carry the uuid of their folder', () => {
    const metadata = JSON.parse(readFileSync(new URL('metadata.json', folder), 'utf8'));
    assert.equal(metadata.uuid, uuid);
    const scratch = mkdtempSync(join(tmpdir(), 'tarnwick-extension-'));
    for (const file of ['extension.js', 'bridge.js']) {
        const copy = join(scratch, file.replace(/\.js$/, '.mjs'));
        copyFileSync(fileURLToPath(new URL(file, folder)), copy);
        execFileSync(process.execPath, ['--check', copy]);
    }
});

test('reports the windows, their changes and removal, with the bridge signatures', () => {
    const editor = {id: '7', app: 'org.gnome.TextEditor.desktop', title: 'notes', minimised: false};
    const shell = fakeDesktop([editor], editor);
    const bus = fakeBus();
    const client = new DesktopBridgeClient(shell.desktop, bus.bus);
    client.start();
    const terminal = {id: '9', app: 'org.gnome.Console.desktop', title: '~', minimised: true};
    shell.desktopWatch().windowAdded(terminal);
    shell.desktopWatch().windowAdded(terminal);
    shell.desktopWatch().activeChanged(terminal);
    shell.watchers.get('9').titleChanged();
    terminal.minimised = false;
    shell.watchers.get('9').minimisedChanged();
    shell.watchers.get('9').removed();
    shell.desktopWatch().activeChanged(null);
    assert.deepEqual(bus.reports(), [
        ['Reset', ''],
        ['WindowAdded', '(sssb)', '7', 'org.gnome.TextEditor.desktop', 'notes', false],
        ['WindowActivated', '(s)', '7'],
        ['WindowAdded', '(sssb)', '9', 'org.gnome.Console.desktop', '~', true],
        ['WindowActivated', '(s)', '9'],
        ['WindowTitleChanged', '(ss)', '9', '~'],
        ['WindowMinimisedChanged', '(sb)', '9', false],
        ['WindowRemoved', '(s)', '9'],
        ['WindowActivated', '(s)', ''],
    ]);
    assert.equal(shell.watchers.has('9'), false);

    client.stop();
    assert.equal(shell.desktopWatch(), null);
    assert.equal(shell.watchers.size, 0);
});

test('carries out fetched requests, asks again, and retries later when the program is away', () => {
    const editor = {id: '7', app: 'editor', title: '', minimised: false};
    const shell = fakeDesktop([editor], null);
    const bus = fakeBus();
    const client = new DesktopBridgeClient(shell.desktop, bus.bus);
    client.start();
    bus.answer(null, ['minimise 7', 'unminimise 7', 'activate 7', 'close 7', 'close 8', 'junk']);
    assert.deepEqual(shell.log, [['minimise', '7'], ['unminimise', '7'], ['activate', '7'], ['close', '7']]);
    assert.equal(bus.pending().length, 1);

    bus.answer(new Error('ServiceUnknown'));
    assert.equal(bus.pending().length, 0);
    assert.equal(shell.timers.length, 1);
    shell.timers[0].fn();
    assert.equal(bus.pending().length, 1);

    bus.answer(new Error('ServiceUnknown'));
    client.stop();
    assert.equal(shell.timers[1].stopped, true);
});
