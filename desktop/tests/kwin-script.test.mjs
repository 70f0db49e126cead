// Runs the KWin script against stand-ins for KWin's scripting API (Plasma 5 and Plasma 6 names) and
// checks what it reports over callDBus and how it carries out the bridge's requests.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import vm from 'node:vm';

const here = new URL('.', import.meta.url);
const source = readFileSync(new URL('../kwin/contents/code/main.js', here), 'utf8');
const metadata = JSON.parse(readFileSync(new URL('../kwin/metadata.json', here), 'utf8'));

function signal() {
    const slots = [];
    return {connect: fn => slots.push(fn), fire: (...args) => slots.forEach(fn => fn(...args))};
}

function bytes(text) {
    return new Uint8Array([...text].map(c => c.charCodeAt(0))).buffer;
}

function kwinWindow(id, {plasma6, appId = '', resourceClass = '', caption = '', normal = true}) {
    const window = {
        internalId: `{${id}}`,
        desktopFileName: appId,
        // Plasma 5 hands names over as byte arrays.
        resourceClass: plasma6 ? resourceClass : bytes(resourceClass),
        caption,
        normalWindow: normal,
        minimized: false,
        closed: 0,
        captionChanged: signal(),
        minimizedChanged: signal(),
        closeWindow() { this.closed += 1; },
    };
    return window;
}

function runScript(plasma6, windows, active) {
    const calls = [];
    const workspace = {
        activeWindow: active, activeClient: active,
        windowAdded: signal(), windowRemoved: signal(), windowActivated: signal(),
        clientAdded: signal(), clientRemoved: signal(), clientActivated: signal(),
    };
    if (plasma6)
        workspace.windowList = () => windows;
    else
        workspace.clientList = () => windows;
    const callDBus = (service, path, iface, method, ...args) => {
        assert.deepEqual([service, path, iface],
            ['app.tarnwick.DesktopBridge', '/app/tarnwick/DesktopBridge', 'app.tarnwick.DesktopBridge1']);
        const callback = typeof args.at(-1) === 'function' ? args.pop() : null;
        calls.push({method, args, callback});
    };
    vm.runInNewContext(source, {workspace, callDBus, Date, ArrayBuffer, Uint8Array, String});
    const added = plasma6 ? workspace.windowAdded : workspace.clientAdded;
    const removed = plasma6 ? workspace.windowRemoved : workspace.clientRemoved;
    const activated = plasma6 ? workspace.windowActivated : workspace.clientActivated;
    const reports = () => calls.filter(call => call.method !== 'NextRequests').map(call => [call.method, ...call.args]);
    const answerPoll = requests => {
        const polls = calls.filter(call => call.method === 'NextRequests' && !call.answered);
        assert.equal(polls.length, 1, 'exactly one poll waits');
        polls[0].answered = true;
        polls[0].callback(requests);
    };
    return {calls, workspace, added, removed, activated, reports, answerPoll};
}

test('the plugin id is the one the program loads', () => {
    assert.equal(metadata.KPlugin.Id, 'tarnwick-desktop-bridge');
    assert.equal(metadata['X-Plasma-MainScript'], 'code/main.js');
});

for (const plasma6 of [false, true]) {
    const api = plasma6 ? 'Plasma 6' : 'Plasma 5';

    test(`${api}: reports the windows there, then new ones, changes and removals`, () => {
        const firefox = kwinWindow('a', {plasma6, resourceClass: 'firefox', caption: 'Start'});
        const panel = kwinWindow('p', {plasma6, resourceClass: 'plasmashell', normal: false});
        const kwin = runScript(plasma6, [firefox, panel], firefox);
        assert.deepEqual(kwin.reports(), [
            ['Reset'],
            ['WindowAdded', '{a}', 'firefox', 'Start', false],
            ['WindowActivated', '{a}'],
        ]);

        const kate = kwinWindow('k', {plasma6, appId: 'org.kde.kate', resourceClass: 'kate', caption: 'notes'});
        kwin.added.fire(kate);
        kwin.added.fire(kate); // told twice, reported once
        kwin.activated.fire(kate);
        kate.caption = 'notes*';
        kate.captionChanged.fire();
        kate.minimized = true;
        kate.minimizedChanged.fire();
        kwin.activated.fire(null);
        kwin.removed.fire(kate);
        kate.captionChanged.fire(); // gone: nothing more about it
        kwin.added.fire(kwinWindow('d', {plasma6, resourceClass: 'dock', normal: false}));
        assert.deepEqual(kwin.reports().slice(3), [
            ['WindowAdded', '{k}', 'org.kde.kate', 'notes', false],
            ['WindowActivated', '{k}'],
            ['WindowTitleChanged', '{k}', 'notes*'],
            ['WindowMinimisedChanged', '{k}', true],
            ['WindowActivated', ''],
            ['WindowRemoved', '{k}'],
        ]);
    });

    test(`${api}: carries out the requests it fetches and asks again`, () => {
        const firefox = kwinWindow('a', {plasma6, resourceClass: 'firefox'});
        const kate = kwinWindow('k', {plasma6, appId: 'org.kde.kate'});
        const kwin = runScript(plasma6, [firefox, kate], null);
        kwin.answerPoll(['minimise {a}', 'close {k}', 'minimise {unknown}', 'nonsense']);
        assert.equal(firefox.minimized, true);
        assert.equal(kate.closed, 1);

        kwin.answerPoll(['unminimise {a}']);
        assert.equal(firefox.minimized, false);

        firefox.minimized = true;
        kwin.answerPoll(['activate {a}']);
        assert.equal(firefox.minimized, false);
        assert.equal(plasma6 ? kwin.workspace.activeWindow : kwin.workspace.activeClient, firefox);

        kwin.answerPoll([]); // an empty answer: the hold ended
        assert.equal(kwin.calls.filter(call => call.method === 'NextRequests').length, 5);
    });
}
