"""How lmqctl reaches a host: TCP, TLS, Unix sockets, passwords; and servers that are slow, odd or broken."""

import os
import socket
import subprocess
import threading
import unittest

from ctl import CONNECTION, FAULT, USAGE, CtlTest

CALL = ("call", "system.methodHelp", "lmq.vx_watchdog_get")


class Connection(CtlTest):
    def serve(self, *pieces, closes=True):
        """A server that reads a request on each connection and answers with these pieces. Returns its URL."""
        server = socket.create_server(("127.0.0.1", 0))
        self.addCleanup(server.close)

        def answer():
            held = []
            while True:
                try:
                    connection = server.accept()[0]
                except OSError:
                    return
                connection.recv(65536)
                for piece in pieces:
                    connection.sendall(piece)
                if closes:
                    connection.close()
                held.append(connection)

        threading.Thread(target=answer, daemon=True).start()
        return f"http://127.0.0.1:{server.getsockname()[1]}/RPC2"

    def test_unix_socket(self):
        path = f"{self.folder}/host.sock"
        self.start_host("--socket", path)
        self.assertIn("No help available", self.ok("--url", f"unix:{path}", *CALL))
        self.refused(USAGE, "no URL that can be used", "--url", "unix:" + "x" * 200, "list")

    def test_urls(self):
        self.assertIn("No help available", self.ok("--url", self.url.removesuffix("/RPC2"), *CALL))
        for address in ("localhost", "[::1]"):
            url = self.start_host("--listen", f"{address.replace('localhost', '127.0.0.1')}:0", "--deny", "lmq.vx_reset")
            url = f"http://{address}:{url.split(':')[-1]}"
            self.assertIn("No help available", self.ok("--url", url, *CALL))
            self.refused(FAULT, "lmq.vx_reset is not served here", "--url", url, "call", "vx_reset", "0", "0")
        for url in ("gopher://127.0.0.1", "http://", "http://127.0.0.1:99999/", "http://127.0.0.1:x/", "127.0.0.1:8080"):
            self.refused(USAGE, "no URL that can be used", "--url", url, "list")
        self.refused(USAGE, "--user", "--url", "http://me:secret@127.0.0.1/RPC2", "list")
        self.refused(CONNECTION, "cannot connect (nobody.invalid: ", "--url", "http://nobody.invalid/RPC2", "list")

    def test_users(self):
        line = subprocess.run([os.environ["LMQ_HOST"], "--make-user", "anna"], input="secret\n", capture_output=True,
                              text=True, check=True).stdout
        users = self.folder / "users"
        users.write_text(line)
        users.chmod(0o600)
        url = self.start_host("--auth", str(users), "--listen", "127.0.0.1:0")
        self.assertIn("No help", self.ok("--url", url, "--user", "anna", *CALL, LMQ_PASSWORD="secret"))
        self.refused(CONNECTION, "HTTP status 401, wrong user or password", "--url", url, "--user", "anna", "list",
                     LMQ_PASSWORD="Secret")
        self.refused(CONNECTION, "HTTP status 401, the host asks for a user: --user NAME", "--url", url, "list")
        self.refused(USAGE, "set LMQ_PASSWORD", "--url", url, "--user", "anna", "list")

    def test_tls(self):
        def openssl(*words):
            subprocess.run(["openssl", *words], cwd=self.folder, check=True, capture_output=True, timeout=60)

        for name, subject in (("ca", "/CN=authority"), ("host", "/CN=127.0.0.1")):
            openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                    "-subj", subject, "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", name + ".key", "-out",
                    name + ".pem")
        openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj", "/CN=carol",
                "-keyout", "carol.key", "-out", "carol.csr")
        openssl("x509", "-req", "-in", "carol.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-days", "2", "-out", "carol.pem")
        for key in self.folder.glob("*.key"):
            key.chmod(0o600)
        at = {name: f"{self.folder}/{name}" for name in ("ca.pem", "host.pem", "host.key", "carol.pem", "carol.key")}
        url = self.start_host("--tls-cert", at["host.pem"], "--tls-key", at["host.key"], "--tls-client-ca", at["ca.pem"],
                              "--listen", "127.0.0.1:0")
        trusts = ("--url", url, "--cacert", at["host.pem"])
        self.assertIn("No help", self.ok(*trusts, "--cert", at["carol.pem"], "--key", at["carol.key"], *CALL))
        self.refused(CONNECTION, "HTTP status 403, the host does not let this client in", *trusts, "list")
        self.refused(CONNECTION, "certificate is not trusted", "--url", url, "list")
        self.refused(USAGE, "cannot be used", *trusts, "--cert", "/nowhere", "--key", "/nowhere", "list")

    def test_timeout(self):
        head = b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n"
        for pieces in ([], [head], [head, b"<?xml"]):
            url = self.serve(*pieces, closes=False)
            self.refused(CONNECTION, "no answer in time; --timeout", "--url", url, "--timeout", "0.2", "list")

    def test_odd_servers(self):
        for pieces, message in (
                ([], "the connection was lost before the answer was complete"),
                ([b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n<?x"], "the connection was lost"),
                ([b"220 mail.invalid ready\r\n"], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n"], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n"], "the answer is larger than"),
                ([b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n"], "is larger than"),
                ([b"HTTP/1.1 503 Busy\r\nContent-Length: 5\r\n\r\nLater"], "HTTP status 503: Later")):
            self.refused(CONNECTION, message, "--url", self.serve(*pieces), "list")
        # An interim answer, then one in chunks with a trailer: read as what they are.
        fault = (b"<?xml version='1.0'?><methodResponse><fault><value><struct><member><name>faultCode</name><value>"
                 b"<int>7</int></value></member><member><name>faultString</name><value><string>busy</string></value>"
                 b"</member></struct></value></fault></methodResponse>")
        self.refused(2, "fault 7: busy", "--url", self.serve(
            b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
            b"a;x=y\r\n" + fault[:10] + b"\r\n%x\r\n" % (len(fault) - 10) + fault[10:] + b"\r\n0\r\nA: b\r\n\r\n"),
            "list")


if __name__ == "__main__":
    unittest.main()
