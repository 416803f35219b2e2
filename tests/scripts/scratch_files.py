"""Scratch trees for the script tests."""
import os


def plant(root, files):
    """Writes each file of files (its path below root: its text) under root, folders and all."""
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), 'w') as f:
            f.write(text)
