#!/usr/bin/env python3
"""Drives headless Chromium over its DevTools pipe: logs in to the file server (digest), opens
a folder page, uploads a file with the page's own form and prints the page's text afterwards.
Usage: browser_upload.py PORT PASSWORD FOLDER_PATH FILE SCREENSHOT.png
Run only inside a network namespace of its own: the browser then reaches nothing but loopback."""
import base64
import json
import os
import subprocess
import sys
import tempfile

TIMEOUT_MESSAGES = 5000


class Browser:
    def __init__(self, profile):
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def use_pipe_descriptors():
            # The browser reads commands on descriptor 3 and writes answers on 4.
            reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-background-networking", "--disable-sync",
             "--disable-extensions", "--disable-component-update", "--no-proxy-server",
             "--window-size=1024,768", "--hide-scrollbars", "--user-data-dir=" + profile,
             "--remote-debugging-pipe", "about:blank"],
            pass_fds=(3, 4, to_browser_read, from_browser_write), preexec_fn=use_pipe_descriptors,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        # Answers events that hold the page up (log-in, paused requests) as they arrive.
        self.on_event = lambda message: None

    def read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 65536)
            if not chunk:
                raise RuntimeError("browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def call(self, method, params=None, session=None):
        wanted = self.send(method, params, session)
        for _ in range(TIMEOUT_MESSAGES):
            message = self.read_message()
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.on_event(message)
                self.events.append(message)
        raise RuntimeError("no answer to " + method)

    def wait_for(self, event):
        for _ in range(TIMEOUT_MESSAGES):
            if self.events:
                message = self.events.pop(0)
            else:
                message = self.read_message()
                self.on_event(message)
            if message.get("method") == event:
                return message
        raise RuntimeError("no " + event)

    def close(self):
        try:
            self.send("Browser.close")
        finally:
            self.process.wait(timeout=30)


def main():
    port, password, folder, upload, screenshot = sys.argv[1:6]
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(profile)
        try:
            target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
            session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]

            def answer(message):
                params = message.get("params", {})
                if message.get("method") == "Fetch.authRequired":
                    browser.send("Fetch.continueWithAuth", {"requestId": params["requestId"], "authChallengeResponse": {
                        "response": "ProvideCredentials", "username": "Ostrella", "password": password}}, session)
                elif message.get("method") == "Fetch.requestPaused":
                    browser.send("Fetch.continueRequest", {"requestId": params["requestId"]}, session)

            browser.on_event = answer
            browser.call("Fetch.enable", {"handleAuthRequests": True}, session)
            browser.call("Page.enable", {}, session)
            browser.call("Page.navigate", {"url": "http://127.0.0.1:%s%s" % (port, folder)}, session)
            browser.wait_for("Page.loadEventFired")
            document = browser.call("DOM.getDocument", {}, session)["root"]["nodeId"]
            field = browser.call("DOM.querySelector", {"nodeId": document, "selector": "#file"}, session)["nodeId"]
            browser.call("DOM.setFileInputFiles", {"nodeId": field, "files": [upload]}, session)
            browser.events.clear()
            browser.call("Runtime.evaluate", {"expression": "document.getElementById('button').click()"}, session)
            browser.wait_for("Page.loadEventFired")
            text = browser.call("Runtime.evaluate", {"expression": "document.body.innerText", "returnByValue": True},
                                session)["result"]["value"]
            shot = browser.call("Page.captureScreenshot", {"format": "png"}, session)["data"]
            with open(screenshot, "wb") as picture:
                picture.write(base64.b64decode(shot))
            print(text)
        finally:
            browser.close()


if __name__ == "__main__":
    main()
