create table hk_wide (id integer, name varchar(12), city varchar(10));
insert into hk_wide values (1, 'Zoë Ünal', 'Malmö');
insert into hk_wide values (2, '山田太郎', '東京都');
insert into hk_wide values (3, 'Zoë Uné', 'Ålesund');
insert into hk_wide values (4, 'Ｆｕｌｌ', 'Київ');
insert into hk_wide values (5, 'Plain', 'Oslo');
select id, name as 名前, city from hk_wide order by id;
drop table hk_wide;
