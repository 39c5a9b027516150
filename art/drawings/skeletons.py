def skeletons():
    return []
