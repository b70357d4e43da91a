// Lines of hex-encoded UTF-8 fields, each written "x<hex>", so no text of a case can
// break the framing between the tests and the oracles.
'use strict';
const fs = require('fs');

exports.readCases = (file) =>
  fs.readFileSync(file, 'utf8').split('\n').filter((line) => line.length > 0)
    .map((line) => line.split(' ').map((field) => Buffer.from(field.slice(1), 'hex').toString('utf8')));

exports.writeRows = (rows) => {
  process.stdout.write(rows.map((row) => row.map((field) => 'x' + Buffer.from(String(field), 'utf8').toString('hex')).join(' ')).join('\n') + '\n');
};
