// The page's download: every file of the built page folder and its size gzipped at the
// highest level, as a server that compresses would send it.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function pageFiles(pageDir, folder = '') {
  const files = [];
  for (const entry of fs.readdirSync(path.join(pageDir, folder), { withFileTypes: true })) {
    const name = path.posix.join(folder, entry.name);
    if (entry.isDirectory()) {
      files.push(...pageFiles(pageDir, name));
    } else {
      files.push(name);
    }
  }
  return files.sort();
}

function downloadSizes(pageDir) {
  return pageFiles(pageDir).map((file) => {
    const bytes = fs.readFileSync(path.join(pageDir, file));
    return { file, bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

module.exports = { downloadSizes };
