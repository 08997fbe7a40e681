"""Builds the shipped level content (palette, scenery kits, room templates, levels) as JSON."""
