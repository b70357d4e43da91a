// The peer of BM_ResourceListRewrite: node's RegExp runs the same pattern and
// replacement over the same package list. Prints the median of the timed runs in ms.
'use strict';
const fs = require('fs');

const text = fs.readFileSync(process.argv[2], 'utf8');
const runs = Number(process.argv[3] || 15);
const pattern = /.*((data|Graphics\\Human|Graphics\\Weapon)\\.*)/gi;
const replacement = 'D:\\新客户端\\补丁\\$1';

for (let i = 0; i < 2; i++) text.replace(pattern, replacement);  // warm-up
const times = [];
for (let i = 0; i < runs; i++) {
  const start = process.hrtime.bigint();
  const out = text.replace(pattern, replacement);
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
  if (out.length === 0) throw new Error('nothing replaced');
}
times.sort((a, b) => a - b);
console.log(times[Math.floor(times.length / 2)].toFixed(1));
