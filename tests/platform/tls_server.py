#!/usr/bin/env python3
"""HTTPS servers on 127.0.0.1 for the tests of sending on every system (those of Windows run
under Wine and cannot start one themselves): ctest starts this before them and stops it after.

  tls_server.py start DIR   makes a CA and certificates with openssl into DIR, starts serving in
                            the background and returns once the ports are in DIR/ports
  tls_server.py stop DIR    stops it

DIR/ca.pem is the CA that issued both servers' certificates, DIR/other-ca.pem one that issued
neither. The servers, one a line in DIR/ports as "NAME PORT":
  trusted     made out to 127.0.0.1
  other-name  made out to ocs.example
Each asks for a password (401, basic authentication) while a request has none, answers 200
with the request as it came (headers and body) once it has one, and, when the connection is
closed, writes whatever the client sent on it to DIR/NAME-N.received (empty when the client
sent nothing, also when the handshake failed), N counting from 1.
"""
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_certificates(folder):
    for ca, name in (("ca", "Brask Test CA"), ("other-ca", "Another Test CA")):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30",
                "-subj", "/CN=" + name, "-keyout", f"{folder}/{ca}.key",
                "-out", f"{folder}/{ca}.pem")
    for server, name, alt in (("trusted", "127.0.0.1", "IP:127.0.0.1"),
                              ("other-name", "ocs.example", "DNS:ocs.example")):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + name,
                "-keyout", f"{folder}/{server}.key", "-out", f"{folder}/{server}.csr")
        with open(f"{folder}/{server}.ext", "w") as ext:
            ext.write(f"subjectAltName={alt}\nextendedKeyUsage=serverAuth\n")
        openssl("x509", "-req", "-in", f"{folder}/{server}.csr", "-CA", f"{folder}/ca.pem",
                "-CAkey", f"{folder}/ca.key", "-CAcreateserial", "-days", "30",
                "-extfile", f"{folder}/{server}.ext", "-out", f"{folder}/{server}.pem")


def read_request(connection):
    """The request's bytes: its headers and as many body bytes as it announced."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = connection.recv(65536)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        key, _, value = line.partition(b":")
        if key.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(body) < length:
        chunk = connection.recv(65536)
        if not chunk:
            break
        body += chunk
    return head + b"\r\n\r\n" + body


def serve_one(raw, context, path):
    received = b""
    try:
        raw.settimeout(15)
        with context.wrap_socket(raw, server_side=True) as connection:
            while True:
                request = read_request(connection)
                received += request
                if not request:
                    break
                if b"\r\nauthorization:" not in request.lower():
                    # Asks for the password and keeps the connection for the next request.
                    connection.sendall(b"HTTP/1.1 401 Unauthorized\r\n"
                                       b"WWW-Authenticate: Basic realm=\"ocs\"\r\n"
                                       b"Content-Length: 0\r\n\r\n")
                    continue
                connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n"
                                   b"Connection: close\r\n\r\n" % len(request) + request)
                # Whatever the client still sends (nothing, it should not) counts too.
                while True:
                    chunk = connection.recv(65536)
                    if not chunk:
                        break
                    received += chunk
                break
    except (OSError, ssl.SSLError):
        pass
    finally:
        with open(path + ".part", "wb") as out:
            out.write(received)
        os.replace(path + ".part", path)


def serve(folder):
    lines = []
    for name in ("trusted", "other-name"):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(f"{folder}/{name}.pem", f"{folder}/{name}.key")
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        lines.append(f"{name} {listener.getsockname()[1]}\n")

        def accept(listener=listener, context=context, name=name):
            count = 0
            while True:
                raw, _ = listener.accept()
                count += 1
                threading.Thread(target=serve_one, daemon=True,
                                 args=(raw, context, f"{folder}/{name}-{count}.received")).start()

        threading.Thread(target=accept, daemon=True).start()
    with open(f"{folder}/ports.part", "w") as ports:
        ports.writelines(lines)
    os.replace(f"{folder}/ports.part", f"{folder}/ports")
    threading.Event().wait()


def main():
    command, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    if command == "serve":
        serve(folder)
    elif command == "start":
        stop(folder)
        subprocess.run(["rm", "-rf", folder], check=True)
        os.makedirs(folder)
        make_certificates(folder)
        server = subprocess.Popen([sys.executable, __file__, "serve", folder],
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
        with open(f"{folder}/pid", "w") as pid:
            pid.write(str(server.pid))
        for _ in range(100):
            if os.path.exists(f"{folder}/ports"):
                return
            if server.poll() is not None:
                sys.exit("tls_server.py: the server ended at start")
            threading.Event().wait(0.1)
        sys.exit("tls_server.py: no ports after 10 s")
    elif command == "stop":
        stop(folder)
    else:
        sys.exit(__doc__)


def stop(folder):
    try:
        with open(f"{folder}/pid") as pid:
            os.kill(int(pid.read()), signal.SIGTERM)
        os.remove(f"{folder}/pid")
    except (FileNotFoundError, ProcessLookupError, ValueError):
        pass


if __name__ == "__main__":
    main()
