// Reports KWin's windows to Tarnwick over its desktop bridge (app.tarnwick.DesktopBridge1) and
// carries out what Tarnwick asks of them. KWin scripts can call D-Bus but cannot be called, so the
// requests are fetched by a long poll the bridge holds until it has something to ask.
"use strict";

const bridgeService = "app.tarnwick.DesktopBridge";
const bridgePath = "/app/tarnwick/DesktopBridge";
const bridgeInterface = "app.tarnwick.DesktopBridge1";
// The bridge answers a poll within about 20 seconds; one unanswered for longer was lost.
const pollLostMs = 30000;

// Plasma 6 speaks of windows, Plasma 5 of clients.
const plasma6 = typeof workspace.windowList === "function";
const tracked = {};
let lastPoll = 0;
let polling = false;

function report(method, ...args) {
    callDBus(bridgeService, bridgePath, bridgeInterface, method, ...args);
    // A poll lost with an error is never answered; the next report starts another.
    if (polling && Date.now() - lastPoll > pollLostMs)
        poll();
}

// Plasma 5 gives byte arrays for some names.
function text(value) {
    if (typeof value === "string")
        return value;
    if (value instanceof ArrayBuffer)
        return String.fromCharCode.apply(null, new Uint8Array(value));
    return value === undefined || value === null ? "" : String(value);
}

function idOf(window) {
    return text(window.internalId);
}

function appIdOf(window) {
    return text(window.desktopFileName) || text(window.resourceClass);
}

function activeWindow() {
    return plasma6 ? workspace.activeWindow : workspace.activeClient;
}

function add(window) {
    if (!window || !window.normalWindow)
        return;
    const id = idOf(window);
    if (tracked[id])
        return;
    tracked[id] = window;
    report("WindowAdded", id, appIdOf(window), text(window.caption), !!window.minimized);
    window.captionChanged.connect(() => {
        if (tracked[id])
            report("WindowTitleChanged", id, text(window.caption));
    });
    const minimisedChanged = () => {
        if (tracked[id])
            report("WindowMinimisedChanged", id, !!window.minimized);
    };
    if (window.minimizedChanged) {
        window.minimizedChanged.connect(minimisedChanged);
    } else {
        window.clientMinimized.connect(minimisedChanged);
        window.clientUnminimized.connect(minimisedChanged);
    }
}

function remove(window) {
    const id = idOf(window);
    if (!tracked[id])
        return;
    delete tracked[id];
    report("WindowRemoved", id);
}

function activated(window) {
    report("WindowActivated", window && tracked[idOf(window)] ? idOf(window) : "");
}

function carryOut(request) {
    const space = request.indexOf(" ");
    const action = request.slice(0, space);
    const window = tracked[request.slice(space + 1)];
    if (space < 0 || !window)
        return;
    if (action === "minimise") {
        window.minimized = true;
    } else if (action === "unminimise") {
        window.minimized = false;
    } else if (action === "close") {
        window.closeWindow();
    } else if (action === "activate") {
        window.minimized = false;
        if (plasma6)
            workspace.activeWindow = window;
        else
            workspace.activeClient = window;
    }
}

function poll() {
    lastPoll = Date.now();
    callDBus(bridgeService, bridgePath, bridgeInterface, "NextRequests", (requests) => {
        (requests || []).forEach(carryOut);
        poll();
    });
}

report("Reset");
(plasma6 ? workspace.windowList() : workspace.clientList()).forEach(add);
activated(activeWindow());
if (plasma6) {
    workspace.windowAdded.connect(add);
    workspace.windowRemoved.connect(remove);
    workspace.windowActivated.connect(activated);
} else {
    workspace.clientAdded.connect(add);
    workspace.clientRemoved.connect(remove);
    workspace.clientActivated.connect(activated);
}
polling = true;
poll();
