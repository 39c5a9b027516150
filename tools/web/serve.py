#!/usr/bin/env python3
"""Serves build-web/ as any plain static host would: files only, no special
headers (no cross-origin isolation). Prints the addresses to open, this
machine's and the ones a phone on the same network can reach.
usage: serve.py [--port N] [--bind ADDR] [--dir build-web]"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                      '.js': 'text/javascript', '.html': 'text/html'}

    def log_message(self, fmt, *args):
        if os.environ.get('SERVE_QUIET') != '1':
            super().log_message(fmt, *args)


def lan_addresses():
    found = set()
    try:
        # The address the machine would use to reach the outside; nothing is sent.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(('192.0.2.1', 9))
            found.add(s.getsockname()[0])
    except OSError:
        pass
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith('127.'))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--bind', default='0.0.0.0')
    parser.add_argument('--dir', default=os.path.join(os.path.dirname(__file__), '..', '..', 'build-web'))
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(folder, 'index.html')):
        sys.exit(f'serve: {folder}/index.html is missing; build it with tools/web/build.sh')
    server = http.server.ThreadingHTTPServer((args.bind, args.port),
                                             functools.partial(Handler, directory=folder))
    port = server.server_address[1]
    print(f'Brindlebake (web) is served from {folder}', flush=True)
    print(f'  on this machine: http://localhost:{port}/index.html', flush=True)
    if args.bind in ('0.0.0.0', ''):
        for address in lan_addresses():
            print(f'  from a phone or tablet on the same network: http://{address}:{port}/index.html', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
