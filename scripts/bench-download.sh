#!/usr/bin/env bash
# Download benchmark: `qx download` (10 workers, 1 MiB blocks) against `aria2c -x10 -s10
# -k1M` and `curl -o`, all fetching one 1 GB random file from an nginx on 127.0.0.1 whose
# configuration this script writes (foreground, on a free port, logs and temporary files in
# the work folder). Every result's MD5 is checked against the file's. Prints the medians of
# RUNS runs (default 5) and the ratios of qx to each peer.
source "$(dirname "$0")/bench-prelude.sh"
mkdir -p "$work/www" "$work/out"
head -c 1G /dev/urandom > "$work/www/1g.bin"
expected=$(md5sum < "$work/www/1g.bin" | cut -d' ' -f1)

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
user_line=""  # nginx switches its workers to another user only when it starts as root
[ "$(id -u)" -eq 0 ] && user_line="user $(id -un) $(id -gn);"
cat > "$work/nginx.conf" <<CONF
daemon off;
worker_processes 2;
$user_line
pid $work/nginx.pid;
error_log $work/error.log warn;
events { worker_connections 256; }
http {
  access_log off;
  sendfile on;
  client_body_temp_path $work/body;
  proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi;
  scgi_temp_path $work/scgi;
  default_type application/octet-stream;
  server {
    listen 127.0.0.1:$port;
    root $work/www;
  }
}
CONF
nginx=$(command -v nginx || echo /usr/sbin/nginx)
"$nginx" -p "$work" -c "$work/nginx.conf" -e "$work/error.log" &
nginx_pid=$!
trap 'kill "$nginx_pid" 2>/dev/null; wait "$nginx_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  curl -s -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done
url="http://127.0.0.1:$port/1g.bin"

hyperfine --warmup 1 --runs "${RUNS:-5}" -N --export-json "$work/download.json" \
  --prepare "rm -f $work/out/qx.bin" --prepare "rm -f $work/out/aria2.bin" --prepare "rm -f $work/out/curl.bin" \
  -n "qx download" "$qx download $url $work/out/qx.bin --workers 10 --block 1024" \
  -n "aria2c" "aria2c -q -x10 -s10 -k1M --file-allocation=none --allow-overwrite=true -d $work/out -o aria2.bin $url" \
  -n "curl" "curl -s -o $work/out/curl.bin $url"

# The last run of each command left its file: every one must be the source, byte for byte.
for file in qx aria2 curl; do
  digest=$(md5sum < "$work/out/$file.bin" | cut -d' ' -f1)
  [ "$digest" = "$expected" ] || { echo "$file: MD5 $digest, expected $expected" >&2; exit 1; }
done
echo "MD5 of every result: $expected"
python3 -c 'import json, sys
median = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
qx, aria2, curl = median["qx download"], median["aria2c"], median["curl"]
print(f"medians: qx download {qx:.3f} s, aria2c {aria2:.3f} s, curl {curl:.3f} s")
print(f"ratios: qx/aria2c {qx / aria2:.2f}, qx/curl {qx / curl:.2f}")' "$work/download.json"
