// js-beautify with its default options for each case's text. Argument 3: node_modules.
'use strict';
const path = require('path');
const {readCases, writeRows} = require('./transport');
const beautify = require(path.join(process.argv[3], 'js-beautify')).js;

writeRows(readCases(process.argv[2]).map(([text]) => [beautify(text)]));
