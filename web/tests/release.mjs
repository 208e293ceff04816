// A release of the page and the next one, for the tests and the bench
// that deploy one over the other: the page copied into a folder of its
// own and served from there, and what a next release changes in it.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {cp, mkdtemp, readdir, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {digestAgain, serve} from './serve.mjs';

// The page in `site` copied and served (with serve()'s options):
// {folder, url, close()}, close() also removing the copy.
export async function servedCopy(site, options = {}) {
  const folder = await mkdtemp(join(tmpdir(), 'tormal-release-'));
  await cp(site, folder, {recursive: true});
  const server = await serve(folder, options);
  return {
    folder,
    url: server.url,
    close: async () => {
      await server.close();
      await rm(folder, {recursive: true, force: true});
    },
  };
}

// A WebAssembly module whose every import comes from the module named
// `to` rather than `from` (one letter each, as emscripten names them): a
// release that asks its host for other calls, as any release may.
export function withImportsFrom(wasm, from, to) {
  const bytes = Buffer.from(wasm);
  const leb = (at) => {
    let value = 0;
    let length = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at + length++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return [value, length];
    }
  };
  const skipLeb = (at) => at + leb(at)[1];
  const skipLimits = (at) => {
    const hasMax = bytes[at] & 1;
    const after = skipLeb(at + 1);
    return hasMax ? skipLeb(after) : after;
  };
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    const [size, sizeLength] = leb(at + 1);
    at += 1 + sizeLength;
    if (id !== 2) {
      at += size;
      continue;
    }
    const [count, countLength] = leb(at);
    let p = at + countLength;
    for (let i = 0; i < count; ++i) {
      assert.equal(String.fromCharCode(bytes[p], bytes[p + 1]), `\x01${from}`);
      bytes[p + 1] = to.charCodeAt(0);
      p += 2;
      const [field, fieldLength] = leb(p);
      p += fieldLength + field;
      const kind = bytes[p++];
      if (kind === 0)
        p = skipLeb(p); // a function: its type
      else if (kind === 1)
        p = skipLimits(p + 1); // a table
      else if (kind === 2)
        p = skipLimits(p); // a memory
      else p += 2; // a global
    }
    return bytes;
  }
  assert.fail('the module imports nothing');
}

// The release after the one in `folder`: its game asks the host for its
// calls under another name, so that the last release's script cannot run
// its module, and its worker is another.
export async function deployNextRelease(folder) {
  const wasm = join(folder, 'tormal.wasm');
  await writeFile(wasm, withImportsFrom(await readFile(wasm), 'a', 'b'));
  const script = join(folder, 'tormal.js');
  const source = await readFile(script, 'utf8');
  const imports = 'var info={"a":asmLibraryArg}';
  assert.ok(source.includes(imports), 'the script names its imports');
  await writeFile(
    script,
    source.replace(imports, 'var info={"b":asmLibraryArg}'),
  );
  await nameNextWorker(folder);
}

// The next release prepared beside the one in `folder`, in a folder of its
// own ({folder, close()}), to be deployed over it file by file.
export async function nextReleaseBeside(folder) {
  const next = await mkdtemp(join(tmpdir(), 'tormal-next-'));
  await cp(folder, next, {recursive: true});
  await deployNextRelease(next);
  return {
    folder: next,
    close: () => rm(next, {recursive: true, force: true}),
  };
}

// The files of the release in `from` copied over the one in `to` one by
// one, in the order of their names, as an upload goes: those named before
// `until` (all of them, without it).
export async function uploadInNameOrder(from, to, until = null) {
  const names = (await readdir(from)).sort();
  for (const name of names) {
    if (until !== null && name >= until) break;
    await cp(join(from, name), join(to, name));
  }
}

// The page in `folder` made the release `release`, as the page's assembly
// names one: index.html names it, and its worker keeps it under that name,
// with every file's digest taken again.
export async function nameRelease(folder, release) {
  const index = join(folder, 'index.html');
  await writeFile(
    index,
    (await readFile(index, 'utf8')).replace(
      /<meta name="tormal-release" content="[^"]*">/,
      `<meta name="tormal-release" content="${release}">`,
    ),
  );
  const worker = join(folder, 'sw.js');
  await writeFile(
    worker,
    (await readFile(worker, 'utf8')).replace(
      /const RELEASE = '[^']*'/,
      `const RELEASE = '${release}'`,
    ),
  );
  await digestAgain(folder);
}

// The worker of the release in `folder` made the next one's: the page and
// its worker name another release, and keep its files under that name,
// replacing the last one's.
export const nameNextWorker = (folder) => nameRelease(folder, 'next');
