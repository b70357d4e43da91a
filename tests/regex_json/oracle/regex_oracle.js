// The script engine's RegExp for each case: pattern, flags, subject, replacement.
// Flags: "c" case-sensitive, "m" multiline, "g" global, "q" "#引号" stands for a quote.
// Prints per case: "invalid", or "ok", the replaced text, then per match its text, its
// index and its groups (a group that did not take part is empty).
'use strict';
const {readCases, writeRows} = require('./transport');

const rows = readCases(process.argv[2]).map(([pattern, flags, subject, replacement]) => {
  const source = flags.includes('q') ? pattern.split('#引号').join('"') : pattern;
  let re;
  try {
    re = new RegExp(source, (flags.includes('c') ? '' : 'i') + (flags.includes('m') ? 'm' : '') + (flags.includes('g') ? 'g' : ''));
  } catch (e) {
    return ['invalid'];
  }
  const row = ['ok', subject.replace(re, replacement)];
  re.lastIndex = 0;
  for (let m; (m = re.exec(subject)) !== null;) {
    row.push(m[0], String(m.index), String(m.length - 1), ...m.slice(1).map((g) => (g === undefined ? '' : g)));
    if (!re.global) break;
    if (m[0].length === 0) re.lastIndex++;
  }
  return row;
});
writeRows(rows);
