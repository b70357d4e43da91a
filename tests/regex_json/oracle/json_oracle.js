// The json2 reference JSON.stringify (the module's own, not the engine's built-in) of
// each case's JSON text, read with the engine's JSON.parse. Argument 3: node_modules.
'use strict';
const path = require('path');
const {readCases, writeRows} = require('./transport');
const JSON2 = require(path.join(process.argv[3], 'JSON2'));

writeRows(readCases(process.argv[2]).map(([text]) => [JSON2.stringify(JSON.parse(text))]));
