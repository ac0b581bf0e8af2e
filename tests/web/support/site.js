// The built page the tests serve: build/web/ of this checkout, or the folder GLOAMWHIRL_WEB_DIR
// names.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

function webFolder() {
  const folder = process.env.GLOAMWHIRL_WEB_DIR || path.join(__dirname, '..', '..', '..', 'build', 'web');
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    throw new Error(`${folder}/index.html is missing: build the page first (tools/web.sh)`);
  }
  return folder;
}

module.exports = { webFolder };
