"""Compact, reviewable JSON: short values and leaf objects on one line, trees indented."""
import json

WIDTH = 150


def _num(v):
    if isinstance(v, float):
        r = round(v, 4)
        return str(int(r)) if r == int(r) else repr(r)
    return json.dumps(v, ensure_ascii=False)


def _inline(v):
    if isinstance(v, dict):
        return "{" + ", ".join(f"{json.dumps(k)}: {_inline(x)}" for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_inline(x) for x in v) + "]"
    return _num(v)


def _is_tree(v):
    return isinstance(v, dict) and "children" in v


def _fmt(v, indent, key=None):
    flat = _inline(v)
    pad = " " * indent
    if key != "children" and not _is_tree(v) and len(flat) + indent <= WIDTH:
        return flat
    if not isinstance(v, (dict, list)):
        return flat
    inner = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + _fmt(x, indent + 2) for x in v) + "\n" + pad + "]"
    parts = []
    for k, x in v.items():
        parts.append(f"{inner}{json.dumps(k)}: {_fmt(x, indent + 2, k)}")
    return "{\n" + ",\n".join(parts) + "\n" + pad + "}"


def dumps(v):
    return _fmt(v, 0) + "\n"
