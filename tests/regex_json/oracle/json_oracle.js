// For each case's JSON text, read with the engine's JSON.parse: "invalid" when it does
// not parse, else "ok", the json2 reference JSON.stringify of the value (the module's own
// code, not the engine's built-in), the value as text (String(value), empty for null) and
// "null" or "value". Argument 3: node_modules.
'use strict';
const path = require('path');
const {readCases, writeRows} = require('./transport');
const JSON2 = require(path.join(process.argv[3], 'JSON2'));

writeRows(readCases(process.argv[2]).map(([text]) => {
  let value;
  try {
    value = JSON.parse(text);
  } catch (e) {
    return ['invalid'];
  }
  return ['ok', JSON2.stringify(value), value === null ? '' : String(value), value === null ? 'null' : 'value'];
}));
