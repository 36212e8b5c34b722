#!/usr/bin/env python3
"""A test client for the file server: sends the requests read as JSON from stdin over one
HTTP/1.1 connection (a new one when the server closes it), answering digest challenges, and
prints the answers as JSON. A request may ask for its challenge to be answered some seconds
later ("answer_after"), as a person types. Only loopback is addressed."""
import base64
import hashlib
import http.client
import json
import os
import re
import sys
import time


def md5(text):
    return hashlib.md5(text.encode("utf-8")).hexdigest()


def challenge_fields(header):
    return dict(re.findall(r'(\w+)="?([^",]*)"?', header))


class Client:
    def __init__(self, port, user, password):
        self.port, self.user, self.password = port, user, password
        self.nonce = None
        self.fields = {}
        self.count = 0
        self.connection = None

    def authorization(self, method, path):
        self.count += 1
        nc = "%08x" % self.count
        cnonce = os.urandom(8).hex()
        ha1 = md5("%s:%s:%s" % (self.user, self.fields["realm"], self.password))
        ha2 = md5("%s:%s" % (method, path))
        response = md5(":".join([ha1, self.fields["nonce"], nc, cnonce, "auth", ha2]))
        return ('Digest username="%s", realm="%s", nonce="%s", uri="%s", qop=auth, nc=%s, '
                'cnonce="%s", response="%s", opaque="%s", algorithm=MD5') % (
            self.user, self.fields["realm"], self.fields["nonce"], path, nc, cnonce, response,
            self.fields.get("opaque", ""))

    def send(self, method, path, headers, body, source):
        if self.connection is None:
            self.connection = http.client.HTTPConnection(
                "127.0.0.1", self.port, timeout=30, source_address=(source, 0) if source else None)
        try:
            self.connection.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
            headers = dict(headers)
            headers.setdefault("Host", "127.0.0.1:%d" % self.port)
            if body is not None:
                headers["Content-Length"] = str(len(body))
            for name, value in headers.items():
                self.connection.putheader(name, value)
            self.connection.endheaders(body)
            answer = self.connection.getresponse()
            data = answer.read()
            if answer.getheader("Connection", "").lower() == "close" or answer.will_close:
                self.connection.close()
                self.connection = None
            return answer.status, dict(answer.getheaders()), data
        except (ConnectionError, http.client.HTTPException, OSError) as error:
            self.connection = None
            return 0, {"error": str(error)}, b""

    def answer(self, method, path, challenge_headers, item, body, source):
        self.fields = challenge_fields(challenge_headers.get("WWW-Authenticate", ""))
        self.count = 0
        headers = dict(item.get("headers", {}), Authorization=self.authorization(method, path))
        return self.send(method, path, headers, body, source)

    def request(self, item):
        method = item.get("method", "GET")
        path = item["path"]
        body = base64.b64decode(item["body"]) if "body" in item else None
        headers = item.get("headers", {})
        auth = item.get("auth", True)
        source = item.get("source")
        if auth and self.fields:
            headers = dict(headers, Authorization=self.authorization(method, path))
        status, answer_headers, data = self.send(method, path, headers, body, source)
        if status == 401 and auth and self.password is not None:
            time.sleep(item.get("answer_after", 0))
            status, answer_headers, data = self.answer(method, path, answer_headers, item, body, source)
            # A browser answers a stale nonce's fresh challenge without asking anyone.
            if status == 401 and challenge_fields(answer_headers.get("WWW-Authenticate", "")).get("stale") == "true":
                status, answer_headers, data = self.answer(method, path, answer_headers, item, body, source)
        return {"status": status, "headers": answer_headers, "body": base64.b64encode(data).decode()}


def main():
    job = json.load(sys.stdin)
    client = Client(job["port"], job.get("user", "Ostrella"), job.get("password"))
    answers = []
    for item in job["requests"]:
        if item.get("new_connection") and client.connection is not None:
            client.connection.close()
            client.connection = None
        answers.append(client.request(item))
    json.dump(answers, sys.stdout)


if __name__ == "__main__":
    main()
