#!/usr/bin/env python3
"""Many players at once on the game served over SSH (test_ssh.sh's server).

Each player connects with a terminal (80 x 24), gives the first question a
few wrong answers drawn at random, then loses the game at once (the larger
pile brought down to the smaller, which the computer takes from both) and
declines another. Every byte each game writes is checked against the
player's words (tests/words.py), as a terminal shows them: its own echo of
the answers, and CR LF for each line feed.

At most 200 players are logging in at a time, as the server's MaxStartups
lets in without dropping any: a burst of 200 at once; the rest wait their
turn, and each player's time to the first question counts from its own
connection. Each player
connects from an address of its own (127.0.1.1 to 127.0.1.250, in turn),
as players do: the server lets one address log in only a few at a time. While every game
waits at its first question, the server's processes for them (sshd's two
for each connection and the game) are measured: their memory, proportional
set sizes; and once all have ended, the processor time they took.

Usage: load.py PORT ACCOUNT SERVER N [--seed S]: SERVER is the sshd's
process; prints the figures, and fails if a game's bytes differ, a game did
not end with status 0, or a process of the account is left once all have
ended.
       load.py PORT ACCOUNT SERVER --largest: N of 200, 400, 800 and so on,
each played as above, up to the first whose slowest first question took a
second or more, or while twice N would take less than half the memory the
machine has left.
"""
import argparse
import asyncio
import os
import random
import re
import resource
import statistics
import time

from players import GREEN, RESET, WORDS, connect, fill, prompt
from processes import account_pids, wait_gone

DEADLINE = 120  # seconds for anything awaited, on a loaded machine
LOGGING_IN = 200  # players logging in at a time
WRONG = {  # a wrong answer to the first question, and the game's reply
    "x": WORDS["NOT_A_NUMBER"],
    "два": WORDS["NOT_A_NUMBER"],
    "0": fill(WORDS["OUT_OF_RANGE"], {"min": 1, "max": 2}),
    "3": fill(WORDS["OUT_OF_RANGE"], {"min": 1, "max": 2}),
}


def message(text):
    return prompt(text) + "\n"


def on_tty(text):
    return text.replace("\n", "\r\n").encode()


def opening(pile1, pile2):
    piles = "\n".join(fill(WORDS["PILE_LINE"], {"pile": n, "count": count})
                      for n, count in ((1, pile1), (2, pile2)))
    return ("\n" * 51 + GREEN + WORDS["TITLE"] + "\n" + WORDS["RULES"] +
            "\n" + GREEN + piles + RESET + "\n\n" +
            prompt(WORDS["HOW_MANY_PILES"]))


class Player:
    def __init__(self, number, rng):
        self.number = number
        self.wrong = rng.choices(list(WRONG), k=rng.randint(0, 3))
        self.shown = b""
        self.first_question = None

    async def expect(self, stdout, expected):
        """Reads what the game writes next, which must be `expected`."""
        while len(self.shown) < len(expected):
            more = await asyncio.wait_for(stdout.read(4096), DEADLINE)
            if not more:
                break
            self.shown += more
        got, self.shown = self.shown[:len(expected)], self.shown[len(expected):]
        if got != expected:
            raise AssertionError(f"player {self.number}: expected "
                                 f"{expected!r}, got {got!r}")

    async def answer(self, process, text, reply):
        process.stdin.write((text + "\n").encode())
        await self.expect(process.stdout, on_tty(text + "\n" + reply))

    async def play(self, port, account, logging_in, all_asking, go_on):
        async with logging_in:
            started = time.monotonic()
            address = f"127.0.1.{1 + self.number % 250}"
            connection = await asyncio.wait_for(
                connect(port, account, address), DEADLINE)
        async with connection:
            process = await connection.create_process(
                term_type="xterm", term_size=(80, 24), encoding=None)
            # The opening, up to its question, gives the deal.
            question = on_tty(prompt(WORDS["HOW_MANY_PILES"]))
            while question not in self.shown:
                more = await asyncio.wait_for(process.stdout.read(4096),
                                              DEADLINE)
                if not more:
                    raise AssertionError(f"player {self.number}: the game "
                                         f"ended in its opening")
                self.shown += more
            pattern = fill(WORDS["PILE_LINE"], {"pile": r"\d", "count": r"(\d+)"})
            piles = [int(count) for count in
                     re.findall(pattern, self.shown.decode(errors="replace"))]
            if len(piles) != 2:
                raise AssertionError(f"player {self.number}: no piles in "
                                     f"{self.shown!r}")
            await self.expect(process.stdout, on_tty(opening(*piles)))
            self.first_question = time.monotonic() - started
            all_asking.release()
            await go_on.wait()
            for text in self.wrong:
                await self.answer(process, text, message(WRONG[text]))
            larger, smaller = max(piles), min(piles)
            pile = 1 if piles[0] > piles[1] else 2
            take = fill(WORDS["COMPUTER_TAKES_FROM_BOTH"], {"take": smaller})
            steps = [
                ("1", prompt(WORDS["WHICH_PILE"])),
                (str(pile), prompt(fill(WORDS["HOW_MANY_FROM_PILE"],
                                        {"pile": pile, "max": larger}))),
                (str(larger - smaller), message(take) + "\n" +
                 message(WORDS["DEFEAT"]) + "\n" +
                 prompt(WORDS["PLAY_AGAIN"])),
                ("2", message(WORDS["FAREWELL"])),
            ]
            for text, reply in steps:
                await self.answer(process, text, reply)
            process.stdin.write_eof()
            await asyncio.wait_for(process.wait_closed(), DEADLINE)
            if process.exit_status != 0:
                raise AssertionError(f"player {self.number}: the game ended "
                                     f"with {process.exit_status}")
            rest = self.shown + await process.stdout.read()
            if rest:
                raise AssertionError(f"player {self.number}: after the "
                                     f"farewell, {rest!r}")


def memory(account):
    """The memory of the processes that serve the account's games: their
    proportional set sizes, KiB."""
    total = 0
    for pid in account_pids(account):
        try:
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            continue
    return total


def children_cpu(server):
    """The processor time, s, of the server's children that have ended:
    every connection's processes, the game's included, once it is over."""
    with open(f"/proc/{server}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[13]) + int(fields[14])) / os.sysconf("SC_CLK_TCK")


async def play_all(port, account, n, seed):
    rng = random.Random(seed)
    players = [Player(i, rng) for i in range(n)]
    logging_in = asyncio.Semaphore(LOGGING_IN)
    all_asking = asyncio.Semaphore(0)
    go_on = asyncio.Event()
    games = [asyncio.create_task(player.play(port, account, logging_in,
                                             all_asking, go_on))
             for player in players]

    async def when_all_ask():
        for _ in players:
            await all_asking.acquire()
        return memory(account)

    asking = asyncio.create_task(when_all_ask())
    # Every game waits at its first question until all are measured there:
    # one that ends before that has failed.
    done, _ = await asyncio.wait([asking, *games],
                                 return_when=asyncio.FIRST_COMPLETED)
    for task in done:
        if task is not asking:
            task.result()
            raise AssertionError("a game ended before all were asking")
    go_on.set()
    await asyncio.gather(*games)
    return [player.first_question for player in players], asking.result()


def run(port, account, server, n, seed):
    cpu = children_cpu(server)
    started = time.monotonic()
    firsts, held = asyncio.run(play_all(port, account, n, seed))
    took = time.monotonic() - started
    wait_gone(account, DEADLINE)
    cpu = children_cpu(server) - cpu
    print(f"{n} games at once, every one byte for byte, in {took:.1f} s: "
          f"the first question {statistics.median(firsts) * 1000:.0f} ms "
          f"after connecting (median), {max(firsts) * 1000:.0f} ms at the "
          f"slowest; {held / n:.0f} KiB for each game while all were "
          f"asking, and {cpu / n * 1000:.0f} ms of processor time for each "
          f"from its connection to its end; nothing left after")
    return max(firsts), held / n


def available_kib():
    with open("/proc/meminfo") as meminfo:
        for line in meminfo:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("account")
    parser.add_argument("server", type=int, help="the sshd that serves")
    parser.add_argument("n", type=int, nargs="?", default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--largest", action="store_true")
    arguments = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    served = (arguments.port, arguments.account, arguments.server)
    if not arguments.largest:
        run(*served, arguments.n, arguments.seed)
        return
    # Doubled while the slowest first question comes within a second, and
    # while twice as many games would take less than half the memory left.
    n = 200
    while True:
        slowest, each = run(*served, n, arguments.seed)
        if slowest >= 1:
            print(f"every first question within a second for {n // 2} "
                  f"players at once, not for {n}")
            return
        if 2 * n * each > available_kib() / 2:
            print(f"every first question within a second for {n} players "
                  f"at once; twice as many would take half the memory left")
            return
        n *= 2


if __name__ == "__main__":
    main()
