"""Small builders for template objects made of the engine's primitive meshes."""


def mat(name):
    return {"asset": f"Materials/{name}"}


def tf(pos=None, euler=None, scale=None):
    t = {}
    if pos is not None and any(pos):
        t["position"] = list(pos)
    if euler is not None and any(euler):
        t["euler"] = list(euler)
    if scale is not None:
        t["scale"] = list(scale)
    return t


def shape(name, mesh, material, pos, scale, euler=None, layer=None, collider=False, shadows=True):
    """A visible primitive; with `collider`, a box collider on it too (boxes only). Without
    `shadows` it casts none: ceilings, lamps and what hangs from them, which would otherwise
    throw the room below into the sun's shadow."""
    o = {"name": name}
    if layer:
        o["layer"] = layer
    o["transform"] = tf(pos, euler, scale)
    renderer = {"type": "MeshRenderer", "material": mat(material)}
    if not shadows:
        renderer["castShadows"] = False
    comps = [{"type": "MeshFilter", "mesh": mesh}, renderer]
    if collider:
        comps.append({"type": "BoxCollider"})
    o["components"] = comps
    return o


def box(name, material, pos, scale, **kw):
    return shape(name, "Cube", material, pos, scale, **kw)


def cyl(name, material, pos, radius, height, euler=None, **kw):
    """A cylinder `height` tall (the mesh is two units tall, one wide)."""
    return shape(name, "Cylinder", material, pos, (radius * 2, height / 2, radius * 2), euler, **kw)


def ball(name, material, pos, radius, **kw):
    return shape(name, "Sphere", material, pos, (radius * 2,) * 3, **kw)


def solid(name, material, pos, scale, layer="LAYER_MAP_UNWALKABLE", **kw):
    """A box that blocks bodies and the navigation mesh."""
    return box(name, material, pos, scale, layer=layer, collider=True, **kw)


def piece(name, parts, footprint=None, layer="LAYER_MAP_UNWALKABLE"):
    """A scenery piece: one static box collider around its bulk (so it blocks walking and stops
    flying bodies), and visual parts without colliders of their own."""
    o = {"name": name}
    comps = []
    if footprint:
        size, center = footprint
        o["layer"] = layer
        comps.append({"type": "BoxCollider", "center": list(center), "size": list(size)})
    if comps:
        o["components"] = comps
    o["children"] = parts
    return o


def place(prefab, pos, yaw=0, name=None, **extra):
    o = {"prefab": prefab}
    if name:
        o["name"] = name
    t = tf(pos, (0, yaw, 0))
    if t:
        o["transform"] = t
    o.update(extra)
    return o
