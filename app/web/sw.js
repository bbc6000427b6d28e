// The page's service worker: every file of one build, kept under that build's version, so the
// game plays offline after one visit. app/web/make_site.py writes the build's version and the
// SHA-256 of each file in place of the line below.
const BUILD = { version: '', files: {} }; // stamped

const CACHE = 'glam-' + BUILD.version;
const scope = self.registration.scope;
const index = new URL('index.html', scope).href;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Each file is fetched afresh and checked against this build's digest: a server part-way through
// an update must not leave a wasm of one build beside the data of another. A failed install
// leaves nothing behind; the browser tries again on a later visit.
self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      try {
        for (const [name, digest] of Object.entries(BUILD.files)) {
          const url = new URL(name, scope).href;
          const response = await fetch(url, { cache: 'no-cache' });
          if (!response.ok) throw new Error(`${name}: ${response.status}`);
          const body = await response.arrayBuffer();
          const got = hex(await crypto.subtle.digest('SHA-256', body));
          if (got !== digest) throw new Error(`${name} is not of build ${BUILD.version}`);
          const type = response.headers.get('Content-Type') || 'application/octet-stream';
          await cache.put(url, new Response(body, { headers: { 'Content-Type': type } }));
        }
      } catch (e) {
        await caches.delete(CACHE);
        throw e;
      }
    })()
  );
});

// Active only once no page of the old build is open (the next launch); then the old builds'
// caches go. The very first build takes the page that installed it: nothing else is running.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      const older = names.filter((n) => n.startsWith('glam-') && n !== CACHE);
      await Promise.all(older.map((n) => caches.delete(n)));
      if (older.length === 0) await self.clients.claim();
    })()
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const key = url.href === scope ? index : url.href;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      // Any other address inside the page's folder opens the game.
      const hit = (await cache.match(key)) || (request.mode === 'navigate' ? await cache.match(index) : undefined);
      return hit || fetch(request);
    })()
  );
});

// The page asks which build this worker serves.
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.source) event.source.postMessage({ build: BUILD.version });
});
