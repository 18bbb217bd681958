// Makes the one-file page: the page's template with its style, its script, the program's
// loader script, and then the program's parts in the order it needs them: its WebAssembly
// and the 24 frame files, each in base64 in an element of its own (program_parts.js reads
// them). The licence texts of the page's components travel in an HTML comment at its top.
// Run as: node assemble_page.js --output PAGE --template T --style CSS --scripts A.js...
//   --loader PROGRAM.js --code PROGRAM.wasm --frames Image1.jpg... --truncate HOLDER:BYTES|none
//   --notices A.txt...
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

function fail(message) {
  console.error(`assemble_page: ${message}`);
  process.exit(1);
}

// Each --name takes the arguments up to the next.
const lists = {};
let list = null;
for (const arg of process.argv.slice(2)) {
  if (arg.startsWith('--')) lists[list = arg.slice(2)] = [];
  else if (list) lists[list].push(arg);
  else fail(`${arg} follows no --name`);
}
const one = (name) => {
  if (!lists[name] || lists[name].length !== 1) fail(`give --${name} one argument`);
  return lists[name][0];
};
const truncation = one('truncate');
const config = {
  output: one('output'), template: one('template'), style: one('style'),
  scripts: lists.scripts || [], loader: one('loader'), code: one('code'),
  frames: lists.frames || [], notices: lists.notices || [],
  truncate: truncation === 'none' ? [] : truncation.split(':').map(Number),
};
const text = (file) => fs.readFileSync(file, 'utf8');

const style = text(config.style);
// The page's script files share one scope, the page's own, and nothing of them is left on
// the window object.
const scriptParts = config.scripts.map((file) => `\n${text(file)}`).join('');
const script = `(function () {\n'use strict';\n${scriptParts}})();`;

// The loader sits in a script element that the browser does not run: the page starts it
// in a worker. Its text must not close that element early, nor open an HTML comment.
const loader = text(config.loader);
const earlyEnd = /<\/script|<!--/i.exec(loader);
if (earlyEnd) fail(`${config.loader} holds '${earlyEnd[0]}', which would break the page`);

// Each text under a heading of its file's name; none may end the comment early.
const notices = config.notices.map((file) => {
  const notice = text(file).trim();
  const commentEnd = /<!--|-->|--!>/.exec(notice);
  if (commentEnd) fail(`${file} holds '${commentEnd[0]}', which would break the page`);
  return `\n==== ${path.parse(file).name} ====\n\n${notice}\n`;
}).join('');

// The parts hold base64 alone, which can neither end their elements nor open a comment.
const [truncatedHolder, keptBytes] = config.truncate;
const part = (bytes, holder) => '<script type="text/plain" class="dulvokidney-part"' +
  (holder ? ` data-holder="${holder}"` : '') + `>${bytes.toString('base64')}</script>\n`;
const parts = part(fs.readFileSync(config.code)) + config.frames.map((file, index) => {
  const holder = index + 1;
  const bytes = fs.readFileSync(file);
  return part(holder === truncatedHolder ? bytes.subarray(0, keptBytes) : bytes, holder);
}).join('');

// The page needs nothing from any network, and says so: only its own style and script
// (by their hashes, as the elements hold them), the program's worker from the blob the
// script makes of it, and the WebAssembly the script compiles. No request goes out, to
// any server or any address. The page's empty icon is a data: image, which keeps a
// browser from asking its server for one.
// The elements hold their text between a line break after the opening tag and one before
// the closing tag.
const hash = (content) =>
  `'sha256-${crypto.createHash('sha256').update(`\n${content}\n`).digest('base64')}'`;
const policy = "default-src 'none'; " +
  `style-src ${hash(style)}; script-src ${hash(script)} 'wasm-unsafe-eval'; ` +
  "worker-src blob:; img-src data:; base-uri 'none'; form-action 'none'";

const fields = {
  CONTENT_SECURITY_POLICY: policy,
  PAGE_CSS: style,
  PAGE_JS: script,
  PROGRAM: loader,
  PROGRAM_PARTS: parts,
  NOTICES: notices,
};
const page = text(config.template).replace(/@([A-Z_]+)@/g, (field, name) => {
  if (!(name in fields)) fail(`the template names no field @${name}@`);
  return fields[name];
});
fs.writeFileSync(`${config.output}.tmp`, page);
fs.renameSync(`${config.output}.tmp`, config.output);
