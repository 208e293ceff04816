"""What the SSH door's player scripts share (load.py, flood.py,
two_hosts.py): Debian's asyncssh, the player's words, and a connection to
the door as a player's client makes one: the account, no password, no key,
no agent, from a local address of its own if given.
"""
import os
import sys
import warnings

# Debian 12's asyncssh imports ciphers its cryptography library deprecates.
warnings.filterwarnings("ignore", module="asyncssh")
import asyncssh  # noqa: E402,F401

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests"))
from words import fill, words  # noqa: E402,F401

WORDS = words()
GREEN = "\x1b[32;40m"
RESET = "\x1b[0m"


def prompt(text):
    """A question as the game shows it: in green."""
    return GREEN + text + RESET


def connect(port, account, address=None):
    """A connection to the door on 127.0.0.1, an awaitable."""
    return asyncssh.connect(
        "127.0.0.1", port, local_addr=(address, 0) if address else None,
        username=account, password="", known_hosts=None, client_keys=None,
        agent_path=None, preferred_auth="none,password")
