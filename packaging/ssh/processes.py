#!/usr/bin/env python3
"""The processes of the SSH door's check (test_ssh.sh, load.py), each
waited for by the event itself, with a deadline, never by looking again:

  processes.py serve CONFIG LOG SECONDS   starts sshd -D -e -f CONFIG, its
      log in LOG, and prints its process ID once sshd says it is ready
      (systemd's readiness notice, which Debian's sshd sends)
  processes.py ready LOG SECONDS COMMAND...   the same for any command
      that sends that notice (systemd-nspawn --notify-ready=yes, once the
      container's systemd has booted)
  processes.py ended PID SECONDS   waits until that process has ended
  processes.py says FIFO TEXT SECONDS   reads what a client writes into
      FIFO until TEXT has come
  processes.py gone ACCOUNT SECONDS   waits until every process of the
      account, and sshd's for its connections, has ended; prints how many
      milliseconds that took
  processes.py running ACCOUNT   those processes, a line each: the name,
      then the process ID, sorted

Each fails (status 1, saying why) when its deadline passes first.
"""
import os
import pwd
import select
import socket
import subprocess
import sys
import tempfile
import time


def account_pids(account):
    """The account's live processes and sshd's for its connections."""
    uid = pwd.getpwnam(account).pw_uid
    pids = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/status") as status:
                fields = dict(line.split(":", 1) for line in status)
            with open(f"/proc/{name}/cmdline", "rb") as cmdline:
                command = cmdline.read()
        except OSError:
            continue
        # One that has ended and waits to be reaped (here, by the
        # machine's first process, which is slow to) is gone.
        if fields["State"].split()[0] == "Z":
            continue
        if int(fields["Uid"].split()[0]) == uid or \
                command.startswith(f"sshd: {account} [priv]".encode()):
            pids.append(int(name))
    return pids


def wait_gone(account, seconds):
    """Waits until the account's processes have ended, each watched through
    a pidfd, which becomes readable when its process ends; those started
    meanwhile are watched in turn. Returns the seconds it took."""
    started = time.monotonic()
    deadline = started + seconds
    while pids := account_pids(account):
        poller = select.poll()
        watched = []
        for pid in pids:
            try:
                watched.append(os.pidfd_open(pid))
            except ProcessLookupError:
                continue
            poller.register(watched[-1], select.POLLIN)
        left = len(watched)
        while left:
            wait = deadline - time.monotonic()
            if wait <= 0:
                sys.exit(f"still running: {account_pids(account)}")
            for fd, _ in poller.poll(wait * 1000):
                poller.unregister(fd)
                left -= 1
        for fd in watched:
            os.close(fd)
    return time.monotonic() - started


def ready(command, log, seconds):
    """Starts a command, and returns its process ID once it says it is
    ready, as systemd's services do."""
    directory = tempfile.mkdtemp()
    path = os.path.join(directory, "notify")
    notices = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
    notices.bind(path)
    with open(log, "wb") as errors:
        started = subprocess.Popen(
            command, stdin=subprocess.DEVNULL, stdout=errors, stderr=errors,
            env={"NOTIFY_SOCKET": path, "PATH": os.environ["PATH"]})
    notices.settimeout(seconds)
    try:
        while b"READY=1" not in notices.recv(4096).split(b"\n"):
            pass
    except socket.timeout:
        started.kill()
        sys.exit(f"{command[0]} was not ready within {seconds} s")
    finally:
        notices.close()
        os.unlink(path)
        os.rmdir(directory)
    return started.pid


def serve(config, log, seconds):
    """Starts sshd, and returns its process ID once it is ready."""
    return ready(["/usr/sbin/sshd", "-D", "-e", "-f", config], log, seconds)


def ended(pid, seconds):
    """Waits until a process has ended, watched through a pidfd."""
    try:
        watched = os.pidfd_open(pid)
    except ProcessLookupError:
        return
    try:
        if not select.select([watched], [], [], seconds)[0]:
            sys.exit(f"{pid} still running after {seconds} s")
    finally:
        os.close(watched)


def says(fifo, text, seconds):
    """Reads a FIFO until text has come in it."""
    wanted = text.encode()
    deadline = time.monotonic() + seconds
    came = b""
    descriptor = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    try:
        poller = select.poll()
        poller.register(descriptor, select.POLLIN)
        # Until a writer comes, poll reports nothing; once it is gone, that
        # the FIFO is at its end.
        while wanted not in came:
            wait = deadline - time.monotonic()
            if wait <= 0 or not poller.poll(wait * 1000):
                sys.exit(f"no {text!r} within {seconds} s, but {came!r}")
            more = os.read(descriptor, 4096)
            if not more:
                sys.exit(f"the client ended, having written {came!r}")
            came += more
    finally:
        os.close(descriptor)


def main():
    command, *arguments = sys.argv[1:]
    if command == "serve":
        config, log, seconds = arguments
        print(serve(config, log, float(seconds)))
    elif command == "ready":
        log, seconds, *started = arguments
        print(ready(started, log, float(seconds)))
    elif command == "ended":
        pid, seconds = arguments
        ended(int(pid), float(seconds))
    elif command == "says":
        fifo, text, seconds = arguments
        says(fifo, text, float(seconds))
    elif command == "gone":
        account, seconds = arguments
        print(round(wait_gone(account, float(seconds)) * 1000))
    elif command == "running":
        running = []
        for pid in account_pids(arguments[0]):
            try:
                with open(f"/proc/{pid}/comm") as comm:
                    running.append((comm.read().strip(), pid))
            except OSError:
                continue
        for name, pid in sorted(running):
            print(name, pid)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
