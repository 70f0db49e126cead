// Answers the Tarnwick program's three requests through the native-messaging host:
//   {id, op: "listTabs"}                      -> {id, tabs: [{window, index, url}]}
//   {id, op: "closeTab", window, index, url}  -> {id, closed}
//   {id, op: "frontTab"}                      -> {id, tab: {window, index, url} | null}
//   {id, op: "incognitoAccess"}               -> {id, allowed}
// and {id, error} when the browser could not answer. Positions count from 1.
'use strict';

const api = globalThis.browser ?? globalThis.chrome;
const HOST_NAME = 'app.tarnwick.browser_bridge';
// Longer addresses are cut to this length so one page cannot blow the message bound; the tab is still
// listed, since a page can lengthen its own address to slip out of the list.
const MAX_URL_LENGTH = 32768;
const RECONNECT_DELAY_MS = 5000;

let port = null;
let reconnectTimer = null;

function readableUrl(tab) {
  if (typeof tab.url !== 'string') return null;
  if (tab.url.length <= MAX_URL_LENGTH) return tab.url;
  let end = MAX_URL_LENGTH;
  // Never split a surrogate pair, or the cut address would not survive the trip as JSON.
  const last = tab.url.charCodeAt(end - 1);
  if (last >= 0xd800 && last <= 0xdbff) end -= 1;
  return tab.url.slice(0, end);
}

async function normalWindows() {
  return api.windows.getAll({ populate: true, windowTypes: ['normal'] });
}

async function listTabs() {
  const tabs = [];
  (await normalWindows()).forEach((win, position) => {
    for (const tab of win.tabs ?? []) {
      const url = readableUrl(tab);
      if (url !== null) tabs.push({ window: position + 1, index: tab.index + 1, url });
    }
  });
  return { tabs };
}

async function closeTab(window, index, url) {
  const win = (await normalWindows())[window - 1];
  const tab = win?.tabs?.find((t) => t.index === index - 1);
  // The tab may have moved on since it was listed: only the same address (as listed) is closed.
  if (!tab || readableUrl(tab) !== url) return { closed: false };
  await api.tabs.remove(tab.id);
  return { closed: true };
}

async function frontTab() {
  const windows = await normalWindows();
  if (windows.length === 0) return { tab: null };
  let focused;
  try {
    focused = await api.windows.getLastFocused({ windowTypes: ['normal'] });
  } catch {
    return { tab: null };
  }
  const position = windows.findIndex((w) => w.id === focused.id);
  const tab = position < 0 ? undefined : windows[position].tabs?.find((t) => t.active);
  const url = tab ? readableUrl(tab) : null;
  if (!tab || url === null || url === '') return { tab: null };
  return { tab: { window: position + 1, index: tab.index + 1, url } };
}

// Private windows are listed only when the user lets the extension into them; otherwise the program
// has to treat them as unseen.
async function incognitoAccess() {
  return { allowed: (await api.extension.isAllowedIncognitoAccess()) === true };
}

function isPosition(value) {
  return Number.isInteger(value) && value >= 1;
}

async function answer(request) {
  switch (request.op) {
    case 'listTabs':
      return listTabs();
    case 'closeTab':
      if (!isPosition(request.window) || !isPosition(request.index) || typeof request.url !== 'string')
        throw new Error('malformed closeTab request');
      return closeTab(request.window, request.index, request.url);
    case 'frontTab':
      return frontTab();
    case 'incognitoAccess':
      return incognitoAccess();
    default:
      throw new Error('unknown operation');
  }
}

async function handle(request) {
  if (typeof request !== 'object' || request === null || !Number.isSafeInteger(request.id)) return;
  let reply;
  try {
    reply = { id: request.id, ...(await answer(request)) };
  } catch (error) {
    reply = { id: request.id, error: String(error?.message ?? error).slice(0, 200) };
  }
  port?.postMessage(reply);
}

function scheduleReconnect() {
  if (reconnectTimer !== null) return;
  reconnectTimer = setTimeout(() => {
    reconnectTimer = null;
    connect();
  }, RECONNECT_DELAY_MS);
}

function connect() {
  if (port !== null) return;
  try {
    port = api.runtime.connectNative(HOST_NAME);
  } catch {
    port = null;
    scheduleReconnect();
    return;
  }
  port.onMessage.addListener((request) => {
    handle(request);
  });
  port.onDisconnect.addListener(() => {
    void api.runtime.lastError; // read so the browser does not report it as unchecked
    port = null;
    scheduleReconnect();
  });
}

// The alarm wakes a suspended background after a lost connection; the port itself keeps it alive.
api.alarms.create('reconnect', { periodInMinutes: 1 });
api.alarms.onAlarm.addListener(() => connect());
api.runtime.onStartup.addListener(() => connect());
connect();
