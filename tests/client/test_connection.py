"""How lmqctl reaches a host: TCP, TLS, Unix sockets, passwords; and servers that are slow, odd or broken."""

import json
import os
import socket
import subprocess
import threading
import time
import unittest
import xmlrpc.client
import xmlrpc.server

from ctl import CONNECTION, FAULT, OK, USAGE, CtlTest, Terminal

CALL = ("call", "system.methodHelp", "lmq.vx_watchdog_get")


class Between:
    """Passes bytes between clients and a host, and can disturb the connections that stand."""

    def __init__(self, url):
        address, port = url.removeprefix("http://").split("/")[0].split(":")
        self.host, self.clients, self.hosts, self.server = (address, int(port)), [], [], socket.create_server(("127.0.0.1", 0))
        self.url = f"http://127.0.0.1:{self.server.getsockname()[1]}/RPC2"
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client = self.server.accept()[0]
            except OSError:
                return
            host = socket.create_connection(self.host)
            self.clients.append(client)
            self.hosts.append(host)
            for pair in ((client, host), (host, client)):
                threading.Thread(target=self.copy, args=pair, daemon=True).start()

    @staticmethod
    def copy(source, sink):
        try:
            while data := source.recv(65536):
                sink.sendall(data)
        except OSError:
            pass

    def close(self):
        self.server.close()
        for each in self.clients + self.hosts:
            each.close()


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
                try:
                    connection.recv(65536)
                    for piece in pieces[0]() if pieces and callable(pieces[0]) else pieces:
                        connection.sendall(piece)
                    if closes:
                        # A server that closes with a piece of the request unread resets the connection, and the client
                        # may lose the answer.
                        connection.shutdown(socket.SHUT_WR)
                        while connection.recv(65536):
                            pass
                except OSError:
                    pass  # the client has gone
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

    def with_users(self, *where):
        """A host that knows anna, who has the password "secret"."""
        line = subprocess.run([os.environ["LMQ_HOST"], "--make-user", "anna"], input="secret\n", capture_output=True,
                              text=True, check=True, start_new_session=True).stdout
        users = self.folder / "users"
        users.write_text(line)
        users.chmod(0o600)
        return self.start_host("--auth", str(users), *(where or ("--listen", "127.0.0.1:0")))

    def test_users(self):
        url = self.with_users()
        self.assertIn("No help", self.ok("--url", url, "--user", "anna", *CALL, LMQ_PASSWORD="secret"))
        self.refused(CONNECTION, "HTTP status 401, wrong user or password", "--url", url, "--user", "anna", "list",
                     LMQ_PASSWORD="Secret")
        self.refused(CONNECTION, "HTTP status 401, the host asks for a user: --user NAME", "--url", url, "list")
        self.refused(USAGE, "set LMQ_PASSWORD", "--url", url, "--user", "anna", "list")

    def test_password_prompt(self):
        """It shows nothing of the password, and the terminal has its echo back whatever happens."""
        command = f"trap : INT; {os.environ['LMQ_CTL']} --url {self.with_users()} --user anna {' '.join(CALL)}; echo ended $?; stty -a"
        for typed, expected in (("secret\n", "ended 0"), ("wrong\n", "ended 3"), ("sec\x03", "ended 130")):
            terminal = Terminal(["bash", "-c", command], self.environment)
            terminal.wait_for("Password of anna: ")
            terminal.type(typed)
            # A Ctrl-C between the prompt and the reading is lost; people press it again.
            while typed.endswith("\x03") and not terminal.sees(expected, 0.2):
                terminal.type("\x03")
            shown = terminal.wait_for(expected)
            self.assertNotIn("sec", shown)
            self.assertNotIn("wrong", shown.replace("wrong user", ""))
            self.assertRegex(terminal.wait_for("echoctl"), r"[^-]echo ")
            self.assertEqual(terminal.end(), OK)

    def openssl(self, *words):
        subprocess.run(["openssl", *words], cwd=self.folder, check=True, capture_output=True, timeout=60)

    def with_certificates(self):
        """A host that wants a certificate of carol's. Returns its URL, and where the files are."""
        curve = ("-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes")
        for name, subject in (("ca", "/CN=authority"), ("host", "/CN=127.0.0.1")):
            self.openssl("req", "-x509", *curve, "-days", "2", "-subj", subject, "-addext", "subjectAltName=IP:127.0.0.1",
                         "-keyout", name + ".key", "-out", name + ".pem")
        self.openssl("req", *curve, "-subj", "/CN=carol", "-keyout", "carol.key", "-out", "carol.csr")
        self.openssl("x509", "-req", "-in", "carol.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-days", "2", "-out", "carol.pem")
        for key in self.folder.glob("*.key"):
            key.chmod(0o600)
        at = {name: f"{self.folder}/{name}" for name in ("ca.pem", "host.pem", "host.key", "carol.pem", "carol.key")}
        return self.start_host("--tls-cert", at["host.pem"], "--tls-key", at["host.key"], "--tls-client-ca", at["ca.pem"],
                               "--listen", "127.0.0.1:0"), at

    def test_tls(self):
        url, at = self.with_certificates()
        trusts = ("--url", url, "--cacert", at["host.pem"])
        mine = ("--cert", at["carol.pem"], "--key", at["carol.key"])
        self.assertIn("No help", self.ok(*trusts, *mine, *CALL))
        self.assertEqual(self.python(*trusts, *mine), self.TOO_EARLY)
        self.refused(CONNECTION, "HTTP status 403, the host does not let this client in", *trusts, "list")
        self.refused(CONNECTION, "certificate is not trusted", "--url", url, "--cacert", at["ca.pem"], "list")
        self.refused(CONNECTION, "--cacert FILE", "--url", url, "list")
        self.refused(USAGE, "--cert or --key cannot be used", *trusts, "--cert", "/nowhere", "--key", "/nowhere", "list")
        self.refused(USAGE, "--cacert cannot be used", "--url", url, "--cacert", "/nowhere", "list")
        # A system that knows no authorities.
        alone = ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                 'mount -t tmpfs none /etc/ssl/certs && exec "$@"', "sh"]
        if subprocess.run([*alone, "true"], capture_output=True).returncode == 0:
            run = subprocess.run([*alone, os.environ["LMQ_CTL"], "--url", url, "list"], capture_output=True, text=True,
                                 env=self.environment)
            self.assertEqual(run.returncode, CONNECTION)
            self.assertIn("install ca-certificates, or name whom to trust with --cacert FILE", run.stderr)
            subprocess.run([*alone, os.environ["LMQ_CTL"], *trusts, *mine, *CALL], check=True, stdout=subprocess.DEVNULL,
                           env=self.environment)

    TOO_EARLY = "[28674,"  # the answer of a chip that is not initialised

    def python(self, *options, **variables):
        """The first word that a call as Python code prints."""
        code = self.ok(*options, "call", "--as", "python", "vx_watchdog_get", "0", **variables)
        ran = subprocess.run(["python3", "-c", code], capture_output=True, text=True, timeout=60,
                             env=dict(self.environment, **variables))
        self.assertEqual(ran.stderr, "", code)
        return ran.stdout.replace("]", ",").split()[0]

    def test_python_code_connects_alike(self):
        """As another process, with the options of the call."""
        self.assertEqual(self.python("--url", self.with_users(), "--user", "anna", LMQ_PASSWORD="secret"), self.TOO_EARLY)
        path = f"{self.folder}/users.sock"
        self.with_users("--socket", path)
        self.assertEqual(self.python("--url", f"unix:{path}", "--user", "anna", LMQ_PASSWORD="secret"), self.TOO_EARLY)
        path = f"{self.folder}/open.sock"
        self.start_host("--socket", path)
        self.assertEqual(self.python("--url", f"unix:{path}"), self.TOO_EARLY)

    def test_connection_that_has_gone(self):
        """A session goes on, on a new connection, when the old one was closed or has odd bytes in it."""
        between = Between(self.url)
        self.addCleanup(between.close)
        session = subprocess.Popen([os.environ["LMQ_CTL"], "--url", between.url, "repl"], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=self.environment)
        self.addCleanup(session.stdout.close)
        for disturb in (lambda client: None, lambda client: client.shutdown(socket.SHUT_RDWR),
                        lambda client: client.sendall(b"HTTP/1.1 408 Too late\r\n\r\n")):
            for client in between.clients[-1:]:
                disturb(client)
            session.stdin.write("explain VX_WD_ACTION_REBOOT\nlmq.vx_watchdog_get 0\n")
            session.stdin.flush()
            self.assertIn("of vx_wd_action_e", session.stdout.readline())
            while "mask_s" not in (line := session.stdout.readline()):
                self.assertNotIn("lmqctl:", line)
        session.stdin.close()
        session.wait(20)
        self.assertEqual(len(between.clients), 3)

    def test_timeout(self):
        head = b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n"
        for pieces in ([], [head], [head, b"<?xml"]):
            url = self.serve(*pieces, closes=False)
            self.refused(CONNECTION, "no answer in time; --timeout", "--url", url, "--timeout", "0.2", "list")
        with socket.create_server(("127.0.0.1", 0)) as deaf:
            url = f"https://127.0.0.1:{deaf.getsockname()[1]}/RPC2"
            self.refused(CONNECTION, "no answer in time; --timeout", "--url", url, "--timeout", "0.2", "list")

    def test_a_trickle_takes_no_longer(self):
        """A host that sends a little now and then has no more time than one that is silent."""
        def trickle():
            yield b"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n"
            for _ in range(5000):
                time.sleep(0.02)
                yield b" "

        self.refused(CONNECTION, "no answer in time; --timeout", "--url", self.serve(trickle), "--timeout", "0.3", "list")

    def test_odd_servers(self):
        last = b"Connection: close\r\n"  # of a whole answer: another request comes on a connection that stays open
        for pieces, message in (
                ([], "the connection was lost before the answer was complete"),
                ([b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n<?x"], "the connection was lost"),
                ([b"220 mail.invalid ready\r\n"], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n"], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n"], "the answer is larger than"),
                ([b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n"], "is larger than"),
                ([b"HTTP/1.1 200 OK\r\n" + last + b"Content-Length: 6\r\n\r\n<?xml>"], "does not speak XML-RPC"),
                ([b"HTTP/1.1 099 OK\r\n\r\n"], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\n" + b"A: " + b"x" * 100000], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\n" + b"A: b\r\n" * 30000 + b"\r\n"], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" + b"A: b\r\n" * 30000], "does not speak HTTP"),
                ([b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nmany\r\n"], "does not speak HTTP"),
                ([b"HTTP/1.1 302 Found\r\n" + last + b"Content-Length: 6\r\n\r\n<html>"], "HTTP status 302\n"),
                ([b"HTTP/1.1 304 Not Modified\r\n" + last + b"\r\n"], "HTTP status 304\n"),
                ([b"HTTP/1.1 503 Busy\r\n" + last + b"Content-Length: 5\r\n\r\nLater"], "HTTP status 503: Later")):
            self.refused(CONNECTION, message, "--url", self.serve(*pieces), "list")
        # An interim answer, then one in chunks with a trailer: read as what they are.
        fault = (b"<?xml version='1.0'?><methodResponse><fault><value><struct><member><name>faultCode</name><value>"
                 b"<int>7</int></value></member><member><name>faultString</name><value><string>busy</string></value>"
                 b"</member></struct></value></fault></methodResponse>")
        self.refused(2, "fault 7: busy", "--url", self.serve(
            b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n" + last + b"Transfer-Encoding: chunked\r\n\r\n",
            b"a;x=y\r\n" + fault[:10] + b"\r\n%x\r\n" % (len(fault) - 10) + fault[10:] + b"\r\n0\r\nA: b\r\n\r\n"),
            "list")
        # Up to the end of the connection; with an old version; with a driver's process lost.
        for head in (b"HTTP/1.1 200 OK\r\n\r\n", b"HTTP/1.0 200 OK\nserver: x\n\n",
                     b"HTTP/1.1 502 Bad Gateway\r\n" + last + b"CONTENT-LENGTH:\t%d\r\n\r\n" % len(fault)):
            self.refused(2, "fault 7: busy", "--url", self.serve(head, fault), "list")

    def test_values(self):
        """Every type of a value, to and from a server that is not ours and describes nothing."""
        values = [-5, True, 0.5, "a<\u00e4", xmlrpc.client.Binary(b"\0\xff"), xmlrpc.client.DateTime("20240501T12:00:00"),
                  None, [], {"x": "y"}]
        with xmlrpc.server.SimpleXMLRPCServer(("127.0.0.1", 0), allow_none=True, logRequests=False) as server:
            server.register_introspection_functions()
            server.register_multicall_functions()
            for name in ("listUDTs", "listEnums", "listDefines", "methodSignature"):
                server.register_function(lambda *_: [], "x." + name)
            server.register_function(lambda: {}, "x.listTypedefs")
            server.register_function(lambda: values, "x.values")
            server.register_function(lambda *given: repr(given), "x.repr")
            threading.Thread(target=server.serve_forever, daemon=True).start()
            host = ("--url", f"http://127.0.0.1:{server.server_address[1]}/RPC2")
            self.assertEqual(json.loads(self.ok(*host, "call", "values")),
                             [-5, True, 0.5, "a<\u00e4", "00ff", "20240501T12:00:00", None, [], {"x": "y"}])
            printed = self.ok(*host, "call", "repr", "0x7fffffff", "-2147483649", "true", "0.5", "a<\u00e4", '"7"', "null",
                              '{"x": ["y"], "z": {}}')
            self.assertEqual(json.loads(printed),
                             "(2147483647, -2147483649, True, 0.5, 'a<\u00e4', '7', None, {'x': ['y'], 'z': {}})")
            server.shutdown()


if __name__ == "__main__":
    unittest.main()
