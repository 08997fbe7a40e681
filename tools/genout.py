"""Where the asset generators write. `Output` writes each file, or with `--check` writes nothing and
names every file that differs from what the generator makes (or is missing), so that a generator
changed without its output, or output edited by hand, fails the tests."""
import os
import sys


def add_check(parser):
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail naming each file that differs from what the tool makes")


class Output:
    def __init__(self, tool, check):
        self.tool, self.check, self.stale = tool, check, []

    def write(self, path, data):
        """Writes `data` (text as UTF-8, or bytes) to `path`, making its folder."""
        blob = data.encode("utf-8") if isinstance(data, str) else data
        if self.check:
            if not os.path.exists(path) or open(path, "rb").read() != blob:
                self.stale.append(path)
            return
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "wb") as f:
            f.write(blob)

    def finish(self):
        """The exit status: 1, naming the stale files, when a check found any."""
        for path in self.stale:
            print(f"{self.tool}: {os.path.relpath(path)} differs from what the tool writes; "
                  f"run tools/{self.tool}.py and commit what it writes", file=sys.stderr)
        return 1 if self.stale else 0
