"""How many processes the generators run at once: SAFARI_JOBS (the Makefile's JOBS), else one
per processor."""
from __future__ import annotations

import os


def default_jobs() -> int:
    try:
        return max(1, int(os.environ.get("SAFARI_JOBS", "")))
    except ValueError:
        return os.cpu_count() or 1
