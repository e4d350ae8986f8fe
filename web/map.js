// The map page: draws what the client's scripts ask for on a Leaflet map.
// Every call of the script interface is kept in window.__calls; the page's
// shapes, centre and zoom can be read back with window.__state().
'use strict';

var CorvMap = (function () {
    var calls = [];
    window.__calls = calls;
    var cfg = window.CORV_MAP_CONFIG || {};
    var map = null;
    var shapes = [];          // { group, id, type, lng, lat, ... , layer }
    var cuCount = 0;
    var lastDistance = null;
    var centre = { lng: 0, lat: 0 };
    var zoom = 14;

    // --- map grid (Bessel transverse Mercator, metres) -> WGS84 degrees ---
    var BESSEL_A = 6377397.155, BESSEL_B = 6356078.96325, BESSEL_RATIO = 0.9966572268855349;
    var WGS_A = 6378137.0, WGS_B = 6356752.3142;
    var SCALE = 0.9999, PHI0 = 0.663225115757845, LAMBDA0 = 2.23402144255174;
    var FALSE_E = 400000.0, FALSE_N = 600000.0, PI = 3.14159265358979, HALF_PI = 1.570796326794895;
    var E2 = 1 - BESSEL_RATIO * BESSEL_RATIO, EP2 = E2 / (1 - E2), E4 = E2 * E2, E6 = E4 * E2;
    var M0 = 1 - E2 / 4 - 3 * E4 / 64 - 5 * E6 / 256;
    var M2 = 3 / 8 * (E2 + E4 / 4 + 15 * E6 / 128);
    var M4 = 15 / 256 * (E4 + 3 * E6 / 4);
    var M6 = 35 * E6 / 3072;
    function meridianArc(phi) {
        return BESSEL_A * (M0 * phi - M2 * Math.sin(2 * phi) + M4 * Math.sin(4 * phi) - M6 * Math.sin(6 * phi));
    }
    var ML0 = meridianArc(PHI0);

    function tmInverse(x, y) {
        var xs = x - FALSE_E, ys = y - FALSE_N;
        var con = (ML0 + ys / SCALE) / BESSEL_A, p = con, converged = false;
        for (var round = 0; round < 7; ++round) {
            var delta = (con + M2 * Math.sin(2 * p) - M4 * Math.sin(4 * p) + M6 * Math.sin(6 * p)) / M0 - p;
            p += delta;
            if (Math.abs(delta) <= 1e-10) { converged = true; break; }
        }
        if (!converged) return null;
        if (Math.abs(p) >= HALF_PI) return [LAMBDA0, ys < 0 ? -HALF_PI : HALF_PI];
        var sinPhi = Math.sin(p), cosPhi = Math.cos(p), tanPhi = Math.tan(p);
        var g = EP2 * cosPhi * cosPhi, t = tanPhi * tanPhi, w = 1 - E2 * sinPhi * sinPhi;
        var n = BESSEL_A / Math.sqrt(w), r = n * (1 - E2) / w, d = xs / (n * SCALE), d2 = d * d;
        var phi = p - (n * tanPhi * d2 / r) * (0.5 - d2 / 24 * (5 + 3 * t + 10 * g - 4 * g * g - 9 * EP2
                  - d2 / 30 * (61 + 90 * t + 298 * g + 45 * t * t - 252 * EP2 - 3 * g * g)));
        var lambda = LAMBDA0 + d * (1 - d2 / 6 * (1 + 2 * t + g - d2 / 20 * (5 - 2 * g + 28 * t - 3 * g * g
                     + 8 * EP2 + 24 * t * t))) / cosPhi;
        return [lambda, phi];
    }

    function besselToWgs(lambda, phi) {
        var a1 = BESSEL_A, b1 = BESSEL_B, a2 = WGS_A, b2 = WGS_B;
        var dx = -128.0, dy = 481.0, dz = 664.0;
        var e2 = 1 - (b1 / a1) * (b1 / a1), da = a2 - a1, df = b1 / a1 - b2 / a2;
        var sinPhi = Math.sin(phi), cosPhi = Math.cos(phi), sinL = Math.sin(lambda), cosL = Math.cos(lambda);
        var w = 1 - e2 * sinPhi * sinPhi, rm = a1 * (1 - e2) / Math.pow(w, 1.5), rn = a1 / Math.sqrt(w);
        var dPhi = (-dx * sinPhi * cosL - dy * sinPhi * sinL + dz * cosPhi + da * rn * e2 * sinPhi * cosPhi / a1
                    + df * (rm * a1 / b1 + rn * b1 / a1) * sinPhi * cosPhi) / rm;
        var dLambda = (-dx * sinL + dy * cosL) / (rn * cosPhi);
        return [lambda + dLambda, phi + dPhi];
    }

    function gridToLonLat(x, y) {
        var b = tmInverse(x, y);
        if (!b) return [-1, -1];
        var g = besselToWgs(b[0], b[1]);
        return [g[0] * 180 / PI, g[1] * 180 / PI];
    }

    // Longitude and latitude pass as they are; anything larger is a grid point.
    function isLonLat(x, y) { return Math.abs(x) <= 180 && Math.abs(y) <= 90; }
    function toLonLat(x, y) {
        x = Number(x); y = Number(y);
        return isLonLat(x, y) ? [x, y] : gridToLonLat(x, y);
    }

    function log(name, args) {
        calls.push({ fn: name, args: JSON.parse(JSON.stringify(Array.prototype.slice.call(args))) });
    }

    function num(v, fallback) { var n = Number(v); return isFinite(n) ? n : fallback; }
    function pair(v, fallback) {
        return Array.isArray(v) && v.length >= 2 ? [num(v[0], fallback[0]), num(v[1], fallback[1])] : fallback;
    }

    function drop(i) {
        if (shapes[i].layer && map) map.removeLayer(shapes[i].layer);
        shapes.splice(i, 1);
    }
    function dropWhere(test) {
        for (var i = shapes.length - 1; i >= 0; --i) if (test(shapes[i])) drop(i);
    }
    function keep(shape) {
        dropWhere(function (s) { return s.group === shape.group && s.id === shape.id; });
        shapes.push(shape);
        if (map && window.L) {
            shape.layer = draw(shape);
            if (!shape.hidden) shape.layer.addTo(map);
        }
    }

    function labelNode(text) {
        var span = document.createElement('span');
        span.className = 'corv-label';
        span.textContent = text;
        return span;
    }

    function draw(s) {
        if (s.type === 'circle')
            return L.circle([s.lat, s.lng], { radius: s.radius, color: s.color, weight: s.weight,
                                              fillColor: s.fillColor, fillOpacity: s.fillOpacity, opacity: s.opacity });
        if (s.type === 'line')
            return L.polyline([[s.points[0][1], s.points[0][0]], [s.points[1][1], s.points[1][0]]],
                              { color: s.color, opacity: s.opacity, weight: s.weight });
        var options = {};
        if (s.img)
            options.icon = L.icon({ iconUrl: s.img, iconSize: s.size, iconAnchor: s.offset });
        var marker = L.marker([s.lat, s.lng], options);
        if (s.text) marker.bindTooltip(labelNode(s.text), { permanent: true, direction: 'right' });
        return marker;
    }

    // byPosition: drawn by AddShape(lng, lat, ...), which DelShape() removes.
    function mark(group, id, lonlat, img, text, size, offset, byPosition) {
        keep({ group: String(group), id: String(id), type: 'mark', lng: lonlat[0], lat: lonlat[1],
               img: img ? String(img) : '', text: text === undefined ? '' : String(text),
               size: size || [32, 32], offset: offset || [16, 32], byPosition: !!byPosition });
    }

    // The order map page in longitude and latitude draws its rider with AddShape.
    var orderPage = /\/naverordermap\.asp$/i.test(window.location.pathname);
    // The outside providers' pages are this page under their own addresses.
    var provider = /\/navermap\.asp$/i.test(window.location.pathname) ? 1
                 : /\/daummap\.asp$/i.test(window.location.pathname) ? 2 : 0;

    // --- the script interface ---
    function setCenter(x, y) {
        log('setCenter', arguments);
        var p = toLonLat(x, y);
        centre = { lng: p[0], lat: p[1] };
        if (map) map.setView([p[1], p[0]], map.getZoom(), { animate: false });
    }

    // AddShape({SHAPE, POINT, OFFSET, SIZE, IMGURL, GROUP, ID, TEXT, CONTENT}),
    // AddShape(lng, lat, imgUrl, kind, label), or on the order map page the
    // rider: AddShape(lng, lat, imgUrl, label, distance, n).
    function AddShape(a, lat, img, kind, label) {
        log('AddShape', arguments);
        if (a !== null && typeof a === 'object' && String(a.SHAPE).toUpperCase() === 'CIRCLE') {
            var c = pair(a.POINT, [0, 0]), ll = toLonLat(c[0], c[1]);
            keep({ group: String(a.GROUP || ''), id: String(a.ID || ''), type: 'circle', lng: ll[0], lat: ll[1],
                   radius: num(a.RADIUS, 0), color: String(a.LINECOLOR || 'red'), weight: num(a.LINEWEIGHT, 1),
                   fillColor: String(a.FILLCOLOR || 'blue'), fillOpacity: num(a.FILLOPACITY, 0.3),
                   opacity: num(a.OPACITY, 0.4) });
        } else if (a !== null && typeof a === 'object') {
            var point = pair(a.POINT, [0, 0]);
            mark(a.GROUP || '', a.ID || '', toLonLat(point[0], point[1]), a.IMGURL, a.TEXT,
                 pair(a.SIZE, [32, 32]), pair(a.OFFSET, [16, 32]));
        } else if (orderPage) {
            var text = kind === undefined ? '' : String(kind);
            if (label !== undefined) text += ' ' + String(label) + 'Km';
            mark('기사', 'riderpos', toLonLat(a, lat), img, text, [30, 20], [15, 10], true);
        } else {
            mark('Order', kind === undefined ? '' : kind, toLonLat(a, lat), img, label, undefined, undefined, true);
        }
    }

    function AddCuShape(lng, lat, img, label) {
        log('AddCuShape', arguments);
        mark('Cu', 'cu' + (++cuCount), toLonLat(lng, lat), img, label);
    }

    // DelShape({GROUP, ID}) removes that shape; DelShape() the markers drawn
    // by AddShape(lng, lat, ...), so that the places of AddCuShape stay.
    function DelShape(o) {
        log('DelShape', arguments);
        if (o !== null && typeof o === 'object')
            dropWhere(function (s) { return s.group === String(o.GROUP) && s.id === String(o.ID); });
        else
            dropWhere(function (s) { return s.byPosition; });
    }

    function RemoveAllShape() {
        log('RemoveAllShape', arguments);
        dropWhere(function () { return true; });
    }

    // A straight line between the two points: there is no road network here.
    function SearchRoute(o) {
        log('SearchRoute', arguments);
        o = o || {};
        var s = pair(o.SPOINT, [0, 0]), e = pair(o.EPOINT, [0, 0]);
        keep({ group: String(o.GROUP || 'route'), id: String(o.ID || 'route1'), type: 'line',
               points: [toLonLat(s[0], s[1]), toLonLat(e[0], e[1])],
               color: String(o.LINECOLOR || 'red'), opacity: num(o.OPACITY, 0.8), weight: num(o.MINWEIGHT, 5) });
    }

    function JPoint(x, y) { this.x = Number(x); this.y = Number(y); }

    // Metres between two points: on the grid directly, else on the sphere.
    var mapObj = {
        getDistance: function (p1, p2) {
            log('mapObj.getDistance', arguments);
            var d;
            if (!isLonLat(p1.x, p1.y) && !isLonLat(p2.x, p2.y)) {
                d = Math.sqrt((p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y));
            } else {
                var a = toLonLat(p1.x, p1.y), b = toLonLat(p2.x, p2.y);
                d = window.L ? L.latLng(a[1], a[0]).distanceTo(L.latLng(b[1], b[0])) : NaN;
            }
            lastDistance = d;
            return d;
        }
    };

    // --- the rider control map ---
    function findShape(group, id) {
        for (var i = 0; i < shapes.length; ++i)
            if (shapes[i].group === group && shapes[i].id === id) return shapes[i];
        return null;
    }
    function riderImage(car, orders) {
        var busy = Number(orders) > 0;
        switch (Number(car)) {
        case 1: return busy ? 'pickdama.png' : 'dama.png';
        case 2: case 3: case 5: return busy ? 'picktruck.png' : 'truck.png';
        case 4: return busy ? 'subway_blue.png' : 'subway_red.png';
        default: return busy ? 'bikenew.png' : 'bike.png';
        }
    }
    function imageUrl(file) { return (cfg.imageBase || '/corvan/') + file; }

    // A rider's marker: id, name, number, phone, second text, lng, lat,
    // company, vehicle kind, orders held.
    function addMarker4(id, name, no, phone, second, lng, lat, company, car, orders) {
        log('addMarker4', arguments);
        keep({ group: 'rider', id: String(id), type: 'mark', lng: num(lng, 0), lat: num(lat, 0),
               img: imageUrl(riderImage(car, orders)), text: String(no) + '-' + String(name),
               size: [30, 20], offset: [15, 10], phone: String(phone), second: String(second),
               company: String(company), car: num(car, 0), orders: num(orders, 0), hidden: false });
    }

    // Moves a rider's marker and shows (1) or hides (0) it.
    function moveMarker2(id, lng, lat, car, orders, show) {
        log('moveMarker2', arguments);
        var s = findShape('rider', String(id));
        if (!s) return;
        s.lng = num(lng, s.lng); s.lat = num(lat, s.lat);
        s.car = num(car, s.car); s.orders = num(orders, s.orders);
        s.img = imageUrl(riderImage(s.car, s.orders));
        s.hidden = Number(show) === 0;
        if (s.layer && map) {
            if (s.layer.setLatLng) s.layer.setLatLng([s.lat, s.lng]);
            if (s.hidden) map.removeLayer(s.layer);
            else if (!map.hasLayer(s.layer)) s.layer.addTo(map);
        }
    }

    // A shape of the object form (the waiting orders' flags).
    function addMarker(o) {
        log('addMarker', arguments);
        if (o === null || typeof o !== 'object') return;
        var point = pair(o.POINT, [0, 0]);
        mark(o.GROUP || '', o.ID || '', toLonLat(point[0], point[1]), o.IMGURL, o.TEXT,
             pair(o.SIZE, [32, 32]), pair(o.OFFSET, [16, 32]));
    }

    function centreOn(lng, lat) {
        centre = { lng: lng, lat: lat };
        if (map) map.setView([lat, lng], map.getZoom(), { animate: false });
    }

    // The position marker, latitude first; the map follows it.
    function moveMarker(lat, lng) {
        log('moveMarker', arguments);
        var p = [num(lng, 0), num(lat, 0)];
        mark('position', 'pos', p, '', '');
        centreOn(p[0], p[1]);
    }

    // Latitude first.
    function MoveCenter(lat, lng) {
        log('MoveCenter', arguments);
        centreOn(num(lng, 0), num(lat, 0));
    }

    // Level 1 (closest) to 11.
    function setLevel(level) {
        log('setLevel', arguments);
        zoom = Math.max(1, Math.min(18, 18 - num(level, 4)));
        if (map) map.setZoom(zoom, { animate: false });
    }

    function state() {
        var c = map ? map.getCenter() : null;
        return {
            centre: c ? [c.lng, c.lat] : [centre.lng, centre.lat],
            zoom: map ? map.getZoom() : zoom,
            size: [document.getElementById('map').clientWidth, document.getElementById('map').clientHeight],
            distance: lastDistance,
            provider: provider,
            shapes: shapes.map(function (s) {
                var o = {};
                for (var k in s) if (k !== 'layer') o[k] = s[k];
                o.shown = !!(s.layer && map && map.hasLayer(s.layer));
                return o;
            })
        };
    }

    // The address page: centres on a candidate, marks it and takes it as the picked position.
    function startPOI(name, lat, lng) {
        log('startPOI', arguments);
        var p = [num(lng, 0), num(lat, 0)];
        centre = { lng: p[0], lat: p[1] };
        mark('POI', 'poi', p, '', name);
        if (map) map.setView([p[1], p[0]], map.getZoom(), { animate: false });
        document.getElementById('lng').textContent = p[0].toFixed(6);
        document.getElementById('lat').textContent = p[1].toFixed(6);
    }

    // --- start-up ---
    function query() {
        var out = {};
        new URLSearchParams(window.location.search).forEach(function (v, k) { out[k] = v; });
        return out;
    }
    function pixels(v) { // 480, '480px' or "'480px'"
        var n = parseInt(String(v || '').replace(/['"]/g, ''), 10);
        return n > 0 ? n : 0;
    }

    function start() {
        var q = query();
        var p;
        if (q.X !== undefined && q.Y !== undefined) p = toLonLat(q.X, q.Y);
        else if (q.xpos !== undefined && q.ypos !== undefined) p = [num(q.xpos, 0), num(q.ypos, 0)];
        else if (q.lat !== undefined && q.lng !== undefined) p = [num(q.lng, 0), num(q.lat, 0)];
        else {
            var regions = cfg.regions || {};
            var c = regions[q.ServerID] || regions['1'] || [309946, 552094];
            p = toLonLat(c[0], c[1]);
        }
        centre = { lng: p[0], lat: p[1] };
        if (q.LV !== undefined) zoom = Math.max(1, Math.min(18, 18 - num(q.LV, 4)));

        var box = document.getElementById('map');
        var w = pixels(q.xsize), h = pixels(q.ysize);
        if (w && h) {
            box.style.right = 'auto'; box.style.bottom = 'auto';
            box.style.width = w + 'px'; box.style.height = h + 'px';
        }

        if (!window.L) {
            document.getElementById('notice').textContent = '지도 스크립트(leaflet)를 불러오지 못했습니다.';
            return;
        }
        map = L.map(box, { center: [p[1], p[0]], zoom: zoom, zoomControl: true, attributionControl: false });
        if (cfg.tileUrl) L.tileLayer(cfg.tileUrl, { maxZoom: 19 }).addTo(map);
        map.on('click', function (e) {
            document.getElementById('lng').textContent = e.latlng.lng.toFixed(6);
            document.getElementById('lat').textContent = e.latlng.lat.toFixed(6);
        });
    }

    window.setCenter = setCenter;
    window.startPOI = startPOI;
    window.AddShape = AddShape;
    window.AddCuShape = AddCuShape;
    window.DelShape = DelShape;
    window.RemoveAllShape = RemoveAllShape;
    window.SearchRoute = SearchRoute;
    window.JPoint = JPoint;
    window.mapObj = mapObj;
    window.addMarker4 = addMarker4;
    window.moveMarker2 = moveMarker2;
    window.addMarker = addMarker;
    window.moveMarker = moveMarker;
    window.MoveCenter = MoveCenter;
    window.setLevel = setLevel;
    window.__state = state;
    window.__gridToLonLat = gridToLonLat;

    return { start: start };
})();
