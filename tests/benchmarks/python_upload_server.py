#!/usr/bin/env python3
"""A small upload server, the cost the file server's uploads are set beside.

Serves one folder on 127.0.0.1 (argument: the folder) and prints its port. A POST of a
multipart form streams the first part's bytes, up to the next delimiter, into "upload.bin" in
the folder, as a plain upload script does: the body read in 64 KiB pieces, the delimiter's
length less one held back.
"""
import http.server
import os
import sys

PIECE = 64 * 1024


class Upload(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        left = int(self.headers["Content-Length"])
        delimiter = b"\r\n--" + self.headers.get_param("boundary").encode()

        def line():
            nonlocal left
            read = self.rfile.readline(PIECE)
            left -= len(read)
            return read

        line()
        while line() not in (b"\r\n", b""):
            pass
        held = b""
        found = False
        with open(os.path.join(sys.argv[1], "upload.bin"), "wb") as out:
            while left > 0:
                piece = self.rfile.read(min(PIECE, left))
                if not piece:
                    break
                left -= len(piece)
                if found:
                    continue
                held += piece
                end = held.find(delimiter)
                if end >= 0:
                    out.write(held[:end])
                    found = True
                    continue
                safe = len(held) - len(delimiter) + 1
                if safe > 0:
                    out.write(held[:safe])
                    held = held[safe:]
        answer = b"stored" if found else b"cut"
        self.send_response(200 if found else 400)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Upload)
print(server.server_port, flush=True)
server.serve_forever()
