"""The desktop player run headless on a live script ("--script -"): lines are written as the game
goes, and each batch ends with a mark, so that what the game did (the log, a dump) can be looked
at before the next lines are written. Game time stands still between batches."""

import os
import queue
import subprocess
import threading

from scene_tree import SceneTree


class PlayerEnded(Exception):
    pass


class LivePlayer:
    def __init__(self, binary, args, workdir, log_file=None):
        self.workdir = workdir
        self.now = 0.0  # game time of the last mark
        self.log = []  # every line the player printed
        self._marks = 0
        self._dumps = 0
        self._lines = queue.Queue()
        self._log_file = log_file
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-"] + args, stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1,
            cwd=workdir)
        threading.Thread(target=self._read, daemon=True).start()
        self.on_sync = []  # called after every mark, with the player
        self.on_look = []  # called with every scene tree looked at

    def _read(self):
        for line in self.proc.stdout:
            self._lines.put(line.rstrip("\n"))
        self._lines.put(None)

    def _take(self, until, timeout=120):
        while True:
            try:
                line = self._lines.get(timeout=timeout)
            except queue.Empty:
                raise PlayerEnded("the player printed nothing for %d s" % timeout) from None
            if line is None:
                raise PlayerEnded("the player ended (status %s)" % self.proc.wait())
            self.log.append(line)
            if self._log_file:
                self._log_file.write(line + "\n")
            if until(line):
                return line

    def send(self, t, text):
        """Writes one event at game time t (not earlier than now)."""
        self.proc.stdin.write("%.3f %s\n" % (max(t, self.now), text))

    def sync(self, t=None, answer=True):
        """Ends the batch at game time t (default: now) and waits until it has been played."""
        self._marks += 1
        word = "m%d" % self._marks
        self.send(self.now if t is None else t, "mark " + word)
        self.proc.stdin.flush()
        line = self._take(lambda l: l.startswith("replay: ") and l.endswith(" mark " + word))
        self.now = float(line.split()[1])
        if answer:
            for hook in self.on_sync:
                hook(self)

    def wait(self, seconds):
        self.sync(self.now + seconds)

    def tap(self, x, y, after=0.0):
        self.send(self.now + after, "tap %.1f %.1f" % (x, y))
        self.sync(self.now + after + 0.02)

    def look(self, after=0.0):
        """The scene tree at now + after."""
        self._dumps += 1
        path = os.path.join(self.workdir, "dump-%d.txt" % (self._dumps % 4))
        self.send(self.now + after, "dump " + path)
        self.sync(self.now + after)
        with open(path, encoding="utf-8") as f:
            tree = SceneTree(f.read())
        for hook in self.on_look:
            hook(tree)
        return tree

    def screenshot(self, path):
        self.send(self.now, "screenshot " + path)
        self.sync()

    def wait_for(self, what, test, step=0.25, limit=90.0):
        """Looks every `step` seconds until test(tree) gives something; returns it."""
        start = self.now
        while self.now - start <= limit:
            found = test(self.look(step))
            if found:
                return found
        raise AssertionError("%s: not seen within %.0f s of game time (at %.2f)" %
                             (what, limit, self.now))

    def logged(self, text, since=0):
        return any(text in line for line in self.log[since:])

    def quit(self):
        self.send(self.now + 0.1, "quit")
        self.proc.stdin.close()
        for line in iter(self._lines.get, None):
            self.log.append(line)
            if self._log_file:
                self._log_file.write(line + "\n")
        return self.proc.wait()
