#!/usr/bin/env python3
"""A stranger floods the game served over SSH (test_ssh.sh's server) from
one address, while a player tries to play from another.

The stranger holds FLOOD connections from its address that never say a
word, each opened again as soon as the server drops it. Meanwhile the
player connects again and again from its own address, each time until the
game's first question is on its terminal, then leaves. A try counts as in
when its first question came within a second of its connection.

Usage: flood.py PORT ACCOUNT STRANGER PLAYER SECONDS [FLOOD]: STRANGER and
PLAYER are the local addresses each connects from (127.0.0.x); prints the
figures, and fails if fewer than 95% of the player's tries were in, or if
the stranger's connections were not reopened at least FLOOD times (no
flood, no test).
"""
import argparse
import asyncio
import resource
import sys
import time

from players import WORDS, asyncssh, connect, prompt

QUESTION = prompt(WORDS["HOW_MANY_PILES"]).encode()
IN_TIME = 1.0  # seconds from a player's connection to its first question
SHARE = 0.95  # of the player's tries that must be in


async def stranger(port, address, until, opened):
    """One connection of the flood, opened again whenever it is dropped."""
    while time.monotonic() < until:
        try:
            reader, writer = await asyncio.open_connection(
                "127.0.0.1", port, local_addr=(address, 0))
        except OSError:
            continue
        opened[0] += 1
        try:
            left = until - time.monotonic()
            while left > 0 and await asyncio.wait_for(reader.read(4096), left):
                left = until - time.monotonic()
        except (OSError, asyncio.TimeoutError):
            pass
        finally:
            writer.close()


async def one_try(port, account, address):
    """Seconds from connecting to the first question, or None if it did
    not come within IN_TIME."""
    started = time.monotonic()

    async def first_question():
        async with await connect(port, account, address) as connection:
            process = await connection.create_process(
                term_type="xterm", term_size=(80, 24), encoding=None)
            shown = b""
            while QUESTION not in shown:
                more = await process.stdout.read(4096)
                if not more:
                    raise EOFError("the game ended in its opening")
                shown += more
            return time.monotonic() - started

    try:
        return await asyncio.wait_for(first_question(), IN_TIME)
    except (OSError, asyncssh.Error, EOFError, asyncio.TimeoutError):
        return None


async def flood(port, account, stranger_address, player_address, seconds,
                connections):
    until = time.monotonic() + seconds
    opened = [0]
    strangers = [asyncio.create_task(
        stranger(port, stranger_address, until, opened))
        for _ in range(connections)]
    # The flood at full strength first.
    await asyncio.sleep(min(2, seconds / 4))
    tries = []
    while time.monotonic() < until:
        tries.append(await one_try(port, account, player_address))
    await asyncio.gather(*strangers)
    return tries, opened[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("account")
    parser.add_argument("stranger")
    parser.add_argument("player")
    parser.add_argument("seconds", type=float)
    parser.add_argument("flood", type=int, nargs="?", default=300)
    arguments = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    tries, opened = asyncio.run(flood(
        arguments.port, arguments.account, arguments.stranger,
        arguments.player, arguments.seconds, arguments.flood))
    ins = [took for took in tries if took is not None]
    slowest = f", the slowest in {max(ins) * 1000:.0f} ms" if ins else ""
    print(f"a flood of {arguments.flood} connections from "
          f"{arguments.stranger}, {opened} opened in {arguments.seconds:.0f} "
          f"s: {len(ins)} of {len(tries)} tries from {arguments.player} had "
          f"their first question within a second{slowest}")
    if opened < arguments.flood * 2:
        sys.exit(f"the stranger opened only {opened} connections: no flood")
    if not tries or len(ins) < SHARE * len(tries):
        sys.exit(f"only {len(ins)} of {len(tries)} tries were in")


if __name__ == "__main__":
    main()
