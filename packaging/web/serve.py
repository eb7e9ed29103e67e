#!/usr/bin/env python3
"""Serves the built page on this machine only (make serve-web), as a static host would: the right
types for WebAssembly and the manifest, gzip for the files that shrink with it when the browser
accepts it, and "not modified" answers to revalidations (any static host that compresses serves
about the same bytes).
Usage: serve.py DIR [PORT]   (PORT 0 picks a free one; the chosen address is printed)
With BB_SERVE_LOG=FILE each answer is appended to FILE as "path status bytes" (the browser test
adds up what a first load costs)."""
import email.utils
import gzip
import http.server
import os
import sys
import threading

COMPRESSED = {'.wasm', '.js', '.data', '.html', '.json', '.webmanifest'}
_cache = {}
_lock = threading.Lock()


def gzipped(path):
    stat = os.stat(path)
    key = (path, stat.st_mtime_ns, stat.st_size)
    with _lock:
        if key not in _cache:
            with open(path, 'rb') as f:
                _cache[key] = gzip.compress(f.read(), compresslevel=6, mtime=0)
        return _cache[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        # The page checks for a new version itself (its service worker); no stale copies here.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        ext = os.path.splitext(path)[1]
        if os.path.isfile(path):
            mtime = int(os.stat(path).st_mtime)
            since = self.headers.get('If-Modified-Since')
            if since:
                try:
                    if int(email.utils.parsedate_to_datetime(since).timestamp()) >= mtime:
                        self.send_response(304)
                        self.end_headers()
                        return None
                except (TypeError, ValueError, OverflowError):
                    pass
        if ext in COMPRESSED and os.path.isfile(path) and 'gzip' in self.headers.get('Accept-Encoding', ''):
            body = gzipped(path)
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.send_header('Last-Modified', self.date_time_string(os.stat(path).st_mtime))
            self.end_headers()
            return _Bytes(body)
        return super().send_head()

    def send_response(self, code, message=None):
        self._status = code
        super().send_response(code, message)

    def send_header(self, keyword, value):
        if keyword.lower() == 'content-length':
            self._length = int(value)
        super().send_header(keyword, value)

    def handle_one_request(self):
        self._status, self._length = None, 0
        super().handle_one_request()
        log = os.environ.get('BB_SERVE_LOG')
        if log and self._status is not None:
            sent = self._length if self._status == 200 else 0
            with _lock, open(log, 'a') as f:
                f.write(f'{self.path} {self._status} {sent}\n')

    def log_message(self, fmt, *args):
        if os.environ.get('BB_SERVE_QUIET') != '1':
            super().log_message(fmt, *args)


class _Bytes:
    def __init__(self, data):
        self._data = data

    def read(self, *_):
        data, self._data = self._data, b''
        return data

    def close(self):
        pass


def main():
    root = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8800
    handler = lambda *a, **k: Handler(*a, directory=root, **k)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    print(f'serving {root} at http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
