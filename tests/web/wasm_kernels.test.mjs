// The kernels' vector-path tests compiled for wasm (test_kernels, built by build-web.sh --tests)
// run under Node: the SSE2 paths on wasm SIMD, and the wasm-only replacements, must give the
// plain paths' bytes there too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';

const ROOT = resolve(import.meta.dirname, '../..');
const WEB_BUILD = resolve(ROOT, process.env.SABLEWIND_WEB_BUILD || 'build-web');

test('the kernels tests pass in wasm', () => {
  const program = join(WEB_BUILD, 'test_kernels.js');
  assert.ok(existsSync(program), `${program} is missing: build with scripts/build-web.sh --tests`);
  // Programs Emscripten links need the experimental fetch off under this Node.
  const run = spawnSync(process.execPath, ['--no-experimental-fetch', program, '--gtest_brief=1'], {
    cwd: WEB_BUILD,
    encoding: 'utf8',
    timeout: 600000,
  });
  assert.equal(run.status, 0, `test_kernels failed:\n${run.stdout}\n${run.stderr}`);
  assert.match(run.stdout, /PASSED/);
});
