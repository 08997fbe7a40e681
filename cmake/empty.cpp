// Placeholder translation unit for a game library that has no sources yet.
