extends Spatial
# Builds the exported room (room.json) at run time, pans the camera a few degrees either way
# each frame as render_bench's BM_MovingCamera does, and after WARM frames times the next
# FRAMES: wall time per frame and the process's CPU time (all threads, from /proc) per frame.
# Then saves the last frame as SHOT and quits. User args: --frames= --warm= --shot=

var frames = 300
var warm = 60
var shot = "user://render_peer.png"
var camera
var base_rotation = Vector3()
var frame = 0
var t0 = 0
var cpu0 = 0.0

func _ready():
	for a in OS.get_cmdline_args():
		if a.begins_with("--frames="): frames = int(a.split("=")[1])
		elif a.begins_with("--warm="): warm = int(a.split("=")[1])
		elif a.begins_with("--shot="): shot = a.split("=")[1]
	var f = File.new()
	f.open("res://room.json", File.READ)
	var room = JSON.parse(f.get_as_text()).result
	f.close()
	var env = Environment.new()
	env.background_mode = Environment.BG_COLOR
	env.tonemap_mode = Environment.TONE_MAPPER_ACES
	for o in room["objects"]:
		add_child(build(o, env))
	var v = room["view"]
	camera = Camera.new()
	camera.translation = vec(v["position"])
	base_rotation = vec(v["rotation"])
	camera.rotation_degrees = base_rotation
	camera.fov = v["fov"]
	camera.near = v["near"]
	camera.far = v["far"]
	env.background_color = color(v["background"])
	var we = WorldEnvironment.new()
	we.environment = env
	add_child(we)
	add_child(camera)
	camera.current = true

func vec(a):
	return Vector3(a[0], a[1], a[2])

func color(a):
	return Color(a[0], a[1], a[2], a[3])

func build(o, env):
	var n
	var mesh = o.get("mesh", "")
	if mesh != "":
		n = MeshInstance.new()
		n.mesh = make_mesh(mesh)
		var m = o.get("material", {})
		var mat = SpatialMaterial.new()
		mat.albedo_color = color(m.get("color", [1, 1, 1, 1]))
		if mat.albedo_color.a < 1.0:
			mat.flags_transparent = true
		if m.get("unlit", false):
			mat.flags_unshaded = true
		var tex = m.get("texture", "")
		if tex != "":
			var img = Image.new()
			if img.load("res://" + tex) == OK:
				var t = ImageTexture.new()
				t.create_from_image(img, Texture.FLAGS_DEFAULT | Texture.FLAG_ANISOTROPIC_FILTER)
				mat.albedo_texture = t
				if mesh == "cube":
					mat.uv1_scale = Vector3(3, 2, 1)  # Godot's cube lays its six faces out 3 x 2
		n.material_override = mat
		if not o.get("castShadows", true):
			n.cast_shadow = GeometryInstance.SHADOW_CASTING_SETTING_OFF
	elif o.has("light"):
		var l = o["light"]
		if l["lightType"] == "Directional":
			n = DirectionalLight.new()
			n.shadow_enabled = l["shadows"]
			env.ambient_light_color = color(l["ambientColor"])
			env.ambient_light_energy = 1.0
			env.tonemap_exposure = l["exposure"]
		else:
			n = OmniLight.new()
			n.omni_range = l["range"]
		n.light_color = color(l["color"])
		n.light_energy = l["intensity"]
	else:
		n = Spatial.new()
	n.name = o["name"]
	n.translation = vec(o["position"])
	n.rotation_degrees = vec(o["rotation"])
	n.scale = vec(o["scale"])
	for c in o.get("children", []):
		n.add_child(build(c, env))
	return n

var meshes = {}

func make_mesh(name):
	if meshes.has(name):
		return meshes[name]
	var m
	if name == "cube":
		m = CubeMesh.new()
		m.size = Vector3(1, 1, 1)
	elif name == "sphere":
		m = SphereMesh.new()
		m.radius = 0.5
		m.height = 1.0
	elif name == "cylinder":
		m = CylinderMesh.new()
		m.top_radius = 0.5
		m.bottom_radius = 0.5
		m.height = 2.0
	elif name == "plane":
		m = PlaneMesh.new()
		m.size = Vector2(10, 10)
	elif name == "quad":
		m = QuadMesh.new()
	else:
		m = load_obj("res://" + name)
	meshes[name] = m
	return m

# Positions, normals and uvs of an OBJ file's faces (fans split into triangles); OBJ winds
# counter-clockwise, as Godot takes them from SurfaceTool.
func load_obj(path):
	var f = File.new()
	f.open(path, File.READ)
	var v = []
	var vn = []
	var vt = []
	var st = SurfaceTool.new()
	st.begin(Mesh.PRIMITIVE_TRIANGLES)
	while not f.eof_reached():
		var parts = f.get_line().strip_edges().split(" ", false)
		if parts.size() == 0:
			continue
		if parts[0] == "v":
			v.append(Vector3(float(parts[1]), float(parts[2]), float(parts[3])))
		elif parts[0] == "vn":
			vn.append(Vector3(float(parts[1]), float(parts[2]), float(parts[3])))
		elif parts[0] == "vt":
			vt.append(Vector2(float(parts[1]), 1.0 - float(parts[2])))
		elif parts[0] == "f":
			for i in range(2, parts.size() - 1):
				for corner in [parts[1], parts[i], parts[i + 1]]:
					var idx = corner.split("/")
					if idx.size() > 2 and idx[2] != "":
						st.add_normal(vn[int(idx[2]) - 1])
					if idx.size() > 1 and idx[1] != "":
						st.add_uv(vt[int(idx[1]) - 1])
					st.add_vertex(v[int(idx[0]) - 1])
	f.close()
	if vn.size() == 0:
		st.generate_normals()
	return st.commit()

func cpu_seconds():
	var out = []
	OS.execute("cat", ["/proc/%d/stat" % OS.get_process_id()], true, out)
	var fields = out[0].split(") ")[1].split(" ")
	return (float(fields[11]) + float(fields[12])) / 100.0  # utime, stime in clock ticks (100 a second)

func _process(_delta):
	frame += 1
	camera.rotation_degrees = base_rotation + Vector3(0, 6.0 * sin(0.05 * frame), 0)
	if frame == warm:
		t0 = OS.get_ticks_usec()
		cpu0 = cpu_seconds()
	elif frame == warm + frames:
		var wall = (OS.get_ticks_usec() - t0) / 1000.0 / frames
		var cpu = (cpu_seconds() - cpu0) * 1000.0 / frames
		print("RENDER_PEER ms_per_frame=%.2f fps=%.1f cpu_ms_per_frame=%.2f" % [wall, 1000.0 / wall, cpu])
		var img = get_viewport().get_texture().get_data()
		img.flip_y()
		img.save_png(shot)
		get_tree().quit()
