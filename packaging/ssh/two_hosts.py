#!/usr/bin/env python3
"""Two of the door's servers behind one balancer (test_ssh.sh sets them
up: HAProxy in mode tcp in front of two sshd sharing one host key), tried
as players would meet them.

HELD players connect through the balancer and wait at their first
question: they must be spread over both servers, neither holding fewer
than a third of them. Then the first server dies (its sshd and every
process of its games, killed at once), and from that moment new players
connect one after another for SECONDS: every one that came later than
RECOVERY seconds after the death must have its first question within a
second. The held players of the dead server have lost their game (their
connection ended); the others' games go on, each answering a question.

Usage: two_hosts.py PORT ACCOUNT FIRST SECOND HELD SECONDS RECOVERY: PORT
the balancer's, FIRST and SECOND the two sshd's process IDs; prints the
figures, and fails if any of the above does not hold.
"""
import argparse
import asyncio
import os
import signal
import sys
import time

from players import WORDS, asyncssh, connect, prompt

QUESTION = prompt(WORDS["HOW_MANY_PILES"]).encode()
WHICH_PILE = prompt(WORDS["WHICH_PILE"]).encode()
DEADLINE = 60  # seconds for anything awaited, on a loaded machine
IN_TIME = 1.0


def descendants(pid):
    """The process and all its descendants, from /proc."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(name))
    found, todo = [], [pid]
    while todo:
        found.append(todo.pop())
        todo.extend(children.get(found[-1], []))
    return found


def games_under(pid):
    """The game processes that a server's sshd serves."""
    games = 0
    for child in descendants(pid):
        try:
            with open(f"/proc/{child}/comm") as comm:
                games += comm.read().strip() == "tormal"
        except OSError:
            pass
    return games


async def until(stdout, wanted, shown=b""):
    while wanted not in shown:
        more = await stdout.read(4096)
        if not more:
            raise EOFError("the game ended")
        shown += more
    return shown


class Held:
    """A player waiting at its first question."""

    async def start(self, port, account):
        self.connection = await connect(port, account)
        self.process = await self.connection.create_process(
            term_type="xterm", term_size=(80, 24), encoding=None)
        await asyncio.wait_for(until(self.process.stdout, QUESTION), DEADLINE)

    async def answers(self):
        """Whether the game still answers its player."""
        try:
            self.process.stdin.write(b"1\n")
            await asyncio.wait_for(until(self.process.stdout, WHICH_PILE),
                                   DEADLINE)
            return True
        except (OSError, asyncssh.Error, EOFError, BrokenPipeError):
            return False
        finally:
            self.connection.close()


async def new_player(port, account):
    """Seconds from connecting to the first question, or None if it did
    not come within IN_TIME."""
    started = time.monotonic()

    async def first_question():
        async with await connect(port, account) as connection:
            process = await connection.create_process(
                term_type="xterm", term_size=(80, 24), encoding=None)
            await until(process.stdout, QUESTION)
        return time.monotonic() - started

    try:
        return await asyncio.wait_for(first_question(), IN_TIME)
    except (OSError, asyncssh.Error, EOFError, asyncio.TimeoutError):
        return None


async def run(port, account, first, second, held_count, seconds, recovery):
    held = [Held() for _ in range(held_count)]
    for player in held:  # one after another, as the balancer counts them
        await player.start(port, account)
    on_first, on_second = games_under(first), games_under(second)
    print(f"{held_count} players held: {on_first} on the first server, "
          f"{on_second} on the second")
    if min(on_first, on_second) < held_count / 3:
        sys.exit("the balancer did not spread the players over both servers")

    killed = time.monotonic()
    for pid in descendants(first):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    tries = []
    while time.monotonic() - killed < seconds:
        begun = time.monotonic() - killed
        tries.append((begun, await new_player(port, account)))
    failed = [begun for begun, took in tries if took is None]
    last_failure = max(failed, default=0.0)
    late = [begun for begun in failed if begun > recovery]
    answering = await asyncio.gather(*(player.answers() for player in held))
    kept = sum(answering)
    print(f"the first server killed: {len(tries)} new players in {seconds:.0f} "
          f"s, {len(failed)} without a first question within a second, the "
          f"last of them {last_failure * 1000:.0f} ms after the kill; "
          f"{kept} of the {held_count} held games went on ({on_second} were "
          f"on the second server)")
    if late:
        sys.exit(f"{len(late)} new players failed later than {recovery} s "
                 f"after the kill")
    if kept != on_second:
        sys.exit(f"{kept} held games went on, not the second server's "
                 f"{on_second}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("account")
    parser.add_argument("first", type=int)
    parser.add_argument("second", type=int)
    parser.add_argument("held", type=int)
    parser.add_argument("seconds", type=float)
    parser.add_argument("recovery", type=float)
    arguments = parser.parse_args()
    asyncio.run(run(arguments.port, arguments.account, arguments.first,
                    arguments.second, arguments.held, arguments.seconds,
                    arguments.recovery))


if __name__ == "__main__":
    main()
